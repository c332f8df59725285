#!/usr/bin/env bash
# Sets the health notice's text on its backdrop with the client's own text drawing, and writes the notice that the
# splash shows: notice.sh [BIN], where BIN holds tarsk and tarsk-pack (build/release/bin by default). Run it after a
# change of the text or of splash.py, and commit the picture.
set -euo pipefail
art=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${1:-$art/../../../build/release/bin}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/game/resources"
python3 "$art/splash.py" "$work/logo.png" "$work/game/resources/backdrop.png"
cat >"$work/game/settings.json" <<'JSON'
{ "title": "Health notice", "platform": "Android", "version": "1.0.0",
  "fonts": { "resources/Fonts/ui.ttc": "Noto Sans CJK SC" } }
JSON
label() { # NAME Y SIZE HEIGHT COLOUR TEXT
    printf '{ "name": "%s", "position": [0, %s, 0], "components": [ { "type": "Label", "font": "Fonts/ui.ttc", "fontSize": %s, "width": 560, "height": %s, "alignment": "Center", "depth": 2, "color": "%s", "text": "%s" } ] }' "$@"
}
cat >"$work/game/resources/FirstScene.prefab" <<JSON
{ "name": "FirstScene", "children": [ { "name": "UI Root", "components": [ { "type": "Root" } ], "children": [
  { "name": "Camera", "components": [ { "type": "Camera", "orthographicSize": 1, "nearClipPlane": -10, "farClipPlane": 10 } ] },
  { "name": "notice", "components": [ { "type": "Panel" },
      { "type": "TextureWidget", "mainTexture": "backdrop.png", "width": 750, "height": 1334 } ],
    "children": [
      $(label heading -100 34 48 "#367868" "Play well, play healthy"),
      $(label lines -245 24 230 "#4a5a55" "Say no to harmful games and to pirated copies.\\nGuard your account and beware of scams.\\nA little play refreshes; too much tires the body.\\nKeep to a sensible time and enjoy a healthy life.")
    ] } ] } ] }
JSON
"$bin/tarsk-pack" "$work/game" --out "$work/out" >/dev/null
"$bin/tarsk" --package "$work/out/package" --data "$work/data" --headless --fixed-step --size 750x1334 --frames 3 \
    --screenshot "$art/../content/i6/Imgs/login/back_login_health.png" >/dev/null
