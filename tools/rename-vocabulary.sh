#!/usr/bin/env bash
# One word for one thing: renames the codebase's vocabulary in every C++, CMake and Markdown file
# that git tracks, and moves the files named after a renamed class (git mv).
#
#   Component::gameObject()         -> sceneObject()        (the class is SceneObject)
#   Component::live_                -> activeAndEnabled_     ("live" stays "still exists": LiveObjects::IsLive)
#   runner::HeadlessGame            -> runner::GameSession  (it runs the desktop player too)
#   runner::HeadlessOptions         -> runner::SessionOptions
#   Application::OpenURL            -> OpenUrl               (beside IsOpenableUrl, IUrlLauncher)
#   interfaces take the I prefix of IUpdateOptimizer and IPointerClickHandler:
#     AudioOutput -> IAudioOutput, RenderInterface -> IRenderer, AdPresenter -> IAdPresenter,
#     ImmediateGui -> IImmediateGui, ControlSource -> IControlSource, PhysicsAction -> IPhysicsAction,
#     UrlLauncher -> IUrlLauncher, SceneSource -> ISceneSource, PreparedScene -> IPreparedScene
#   the files at the root of src/platform move to src/platform/core/, beside the subsystem folders
#
# Whole words only. In C++ the text of string literals is left alone (log lines, keys and content
# names are the game's own), except the paths of #include lines; comments are renamed. In Markdown,
# double-quoted text and code spans with a space in them (log lines) are left alone. Content (JSON)
# and stored preference keys are never touched. Running it again changes nothing.
#
# Usage: tools/rename-vocabulary.sh   (from anywhere inside the repository; commit first)
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

move() {  # move FROM TO: git mv, once
  if [ -e "$1" ] && [ ! -e "$2" ]; then
    mkdir -p "$(dirname "$2")"
    git mv "$1" "$2"
  fi
}

# Files named after a renamed class.
move src/app/runner/HeadlessGame.h src/app/runner/GameSession.h
move src/app/runner/HeadlessGame.cpp src/app/runner/GameSession.cpp
move src/app/runner/HeadlessOptions.h src/app/runner/SessionOptions.h
move src/platform/audio/AudioOutput.h src/platform/audio/IAudioOutput.h
move src/platform/render/RenderInterface.h src/platform/render/IRenderer.h
move src/platform/ads/AdPresenter.h src/platform/ads/IAdPresenter.h
move src/platform/ads/AdPresenter.cpp src/platform/ads/IAdPresenter.cpp
move src/platform/gui/ImmediateGui.h src/platform/gui/IImmediateGui.h
move src/platform/vehicles/ControlSource.h src/platform/vehicles/IControlSource.h
move src/platform/vehicles/ControlSource.cpp src/platform/vehicles/IControlSource.cpp
move src/platform/physics/PhysicsAction.h src/platform/physics/IPhysicsAction.h
move src/platform/UrlLauncher.h src/platform/IUrlLauncher.h
move src/platform/SceneSource.h src/platform/ISceneSource.h

# The flat root of the engine layer becomes core/.
for file in $(git ls-files 'src/platform/*'); do
  if [ "$(dirname "$file")" = src/platform ]; then move "$file" "src/platform/core/$(basename "$file")"; fi
done
core_stems=$(git ls-files 'src/platform/core/*' | sed -n 's|^src/platform/core/\([A-Za-z0-9_]*\)\.[a-z]*$|\1|p' | sort -u |
  paste -sd '|' -)

git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' 'CMakeLists.txt' '*.cmake' '*.md' |
  CORE_STEMS="$core_stems" xargs -0 perl -0777 -i -pe '
    BEGIN {
      %map = (
        gameObject => "sceneObject", live_ => "activeAndEnabled_",
        HeadlessGame => "GameSession", HeadlessOptions => "SessionOptions", OpenURL => "OpenUrl",
        AudioOutput => "IAudioOutput", RenderInterface => "IRenderer", AdPresenter => "IAdPresenter",
        ImmediateGui => "IImmediateGui", ControlSource => "IControlSource", PhysicsAction => "IPhysicsAction",
        UrlLauncher => "IUrlLauncher", SceneSource => "ISceneSource", PreparedScene => "IPreparedScene",
      );
      $names = join "|", map { quotemeta } sort { length $b <=> length $a } keys %map;
      $core = $ENV{CORE_STEMS};
    }
    sub words { my $t = shift; $t =~ s/\b($names)\b/$map{$1}/g; $t }
    # Prose: the new interface names begin with a vowel sound ("an IRenderer").
    sub article {
      my $t = shift;
      $t =~ s/\b([Aa]) (`?(?:engine::\w+::)?I(?:AudioOutput|Renderer|AdPresenter|ImmediateGui|ControlSource|PhysicsAction|UrlLauncher|SceneSource|PreparedScene)\b)/$1n $2/g;
      $t;
    }
    sub paths {
      my $t = shift;
      $t =~ s{\bplatform/($core)\.(h|cpp)\b}{platform/core/$1.$2}g if length $core;
      $t;
    }
    if ($ARGV =~ /\.md$/) {
      # Code spans are whole units: one with a space in it is a log line or a command, kept as it is.
      s{("[^"\n]*")|(`[^`\n]*`)|([^"`]+)}{
        my ($quoted, $code, $text) = ($1, $2, $3);
        defined $quoted ? $quoted : defined $code ? ($code =~ /\s/ ? $code : words($code)) : words($text)
      }ge;
      $_ = article(paths($_));
    } elsif ($ARGV =~ /(CMakeLists\.txt|\.cmake)$/) {
      $_ = paths(words($_));
    } else {
      s{^([ \t]*#[ \t]*include[ \t]*")([^"\n]*)(")}{$1 . paths(words($2)) . $3}gme;
      s{(R"([^(\s]*)\((?s:.*?)\)\2")|("(?:\\.|[^"\\\n])*")|(\x27(?:\\.|[^\x27\\\n])*\x27)|(//[^\n]*|/\*(?s:.*?)\*/)|\b($names)\b}{
        defined $1 ? $1 : defined $3 ? $3 : defined $4 ? $4 : defined $5 ? article(paths(words($5))) : $map{$6}
      }ge;
    }
  '
# The layout table names the new folder.
perl -i -pe 's{^(\| `src/platform/` \| the engine layer \(no game names\): )scenes, objects, components, routines, event lists, registry, preferences, }{$1`core/` (scenes, objects, components, routines, event lists, registry, preferences), }' README.md
echo "renamed; now build, test and commit"
