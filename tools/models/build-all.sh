#!/usr/bin/env bash
# Rebuilds every model under assets/Models and the shop's rifle pictures from the scripts
# here. ART_PREVIEW=/some/dir also writes a contact sheet of each model there.
# Usage: tools/models/build-all.sh [family ...]   (families: humans dog rifles vehicles props)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v blender >/dev/null || { echo "build-all: blender is missing (scripts/install-model-tools.sh installs it)" >&2; exit 1; }
families=("$@")
[ ${#families[@]} -eq 0 ] && families=(humans dog rifles vehicles props)
for family in "${families[@]}"; do
  [ -f "$here/$family.py" ] || continue
  echo "models: $family"
  log="$(mktemp)"
  if ! blender --background --factory-startup --python-exit-code 1 --python "$here/$family.py" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "build-all: $family.py failed" >&2
    exit 1
  fi
  grep -E "^(wrote|preview) " "$log" || true
  rm -f "$log"
done
python3 "$here/../../tests/checks/models.py" "$here/../../assets"
