#!/usr/bin/env bash
# Installs what `make models` needs to rebuild assets/Models and the shop's rifle pictures
# (Blender and the numpy its glTF exporter imports) beside the build's own packages.
# The game's build and tests never need them.
set -euo pipefail
WITH_MODEL_TOOLS=1 exec bash "$(dirname "$0")/install-deps.sh"
