// libmain.so's entry point: SDL's Android activity loads the library and calls SDL_main on its
// own thread once the surface exists. The game runs as the desktop player does, as a phone:
// full screen, OpenGL ES, touch only, its preferences in the app's private folder.
#include <SDL.h>

#include <iostream>
#include <string>

#include "app/desktop/DesktopFlags.h"
#include "app/desktop/DesktopGame.h"

extern "C" SDLMAIN_DECLSPEC int SDL_main(int argc, char* argv[]);

namespace {

// SDL's folder for the app's own files: the internal storage on Android, the user's data folder
// (~/.local/share/checkpoint/game/) elsewhere. Empty when there is none.
std::string PrivateFolder() {
  char* path = SDL_GetPrefPath("checkpoint", "game");
  if (!path) return {};
  std::string folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace

extern "C" int SDL_main(int argc, char* argv[]) {
  desktop::DesktopOptions options;
  options.mobile = true;
  options.gles = true;
  options.fullscreen = true;
  const std::string folder = PrivateFolder();
  if (!folder.empty()) options.prefsPath = folder + "prefs.sqlite";
#ifdef __ANDROID__
  // The APK's assets unpacked into the app's files on first start (docs/android.md).
  if (const char* internal = SDL_AndroidGetInternalStoragePath())
    options.contentFolder = std::string(internal) + "/content";
#endif
  // Flags still apply (adb shell am start ... --es args), after the phone's defaults.
  if (std::optional<int> code = desktop::ParseDesktopFlags(argc, argv, options)) return *code;
  return desktop::RunDesktopGame(options, std::cout, std::cerr);
}
