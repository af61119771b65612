/*
 * Holds the settings, the quit request and the gate for opening addresses. Settings are copied in
 * once set, and an empty object stands in until then. OpenUrl passes each address through
 * IsOpenableUrl, which checks the scheme and then decodes the text as UTF-8, before the launcher
 * sees it.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {

const nlohmann::json& Application::settings() const {
  static const nlohmann::json empty = nlohmann::json::object();
  return settings_ ? *settings_ : empty;
}

void Application::SetSettings(const nlohmann::json& settings) {
  // Replaces the previous document, so a reference obtained earlier from settings() must not be
  // kept across this call.
  settings_ = std::make_shared<const nlohmann::json>(settings);
  if (auto it = settings.find("identifier"); it != settings.end() && it->is_string())
    identifier = it->get<std::string>();
}

void Application::Quit() {
  if (quitRequested_) return;
  // Set before the callback, so that a Quit called from within onQuit returns at once instead of
  // recursing.
  quitRequested_ = true;
  if (onQuit) onQuit();
}

bool Application::IsOpenableUrl(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme(url.substr(0, colon));
  // Schemes compare without regard to case. The unsigned char parameter matters because tolower is
  // undefined for negative values other than EOF.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  bool allowed = scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms-apps";
  if (!allowed) return false;
  if (url.size() == colon + 1) return false;
  // Spaces, control characters (C0, DEL, C1) and the Unicode line and paragraph separators never
  // belong in an address handed to another program, nor does text that is not UTF-8.
  for (std::size_t i = 0; i < url.size();) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(url[k]); };
    unsigned char lead = byte(i);
    if (lead <= 0x20 || lead == 0x7f) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Continuation bytes (0x80 to 0xBF) cannot lead, and 0xC0 and 0xC1 could only start overlong
    // forms, so all of these get length 0.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > url.size()) return false;
    // Keeps the lead byte's payload bits. For E2 80 A8 the mask is 0x0F, giving 2, then 0x80, then
    // 0x2028, the line separator refused below.
    char32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte forms need no test, since a lead of at least 0xC2 already means 0x80 or more.
    bool shortest = (length == 2) || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    if (!shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code <= 0x9F || code == 0x2028 || code == 0x2029) return false;  // C1 controls, separators
    i += length;
  }
  return true;
}

bool Application::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL refused: '" + std::string(url) + "' is not an http, https, market or itms-apps address");
    return false;
  }
  if (!launcher_) {
    Log::Info("OpenURL " + std::string(url));
    return true;
  }
  if (!launcher_->Launch(std::string(url))) {
    Log::Warning("OpenURL failed to start the opener for " + std::string(url));
    return false;
  }
  return true;
}

}  // namespace engine
