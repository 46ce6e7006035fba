#!/usr/bin/env bash
# Speaks the ally's 46 radio lines with espeak-ng into assets/Sounds/Voice/voice-<n>.wav.
# The outputs are committed; run this only to change a voice (needs espeak-ng:
# `WITH_GENERATORS=1 scripts/install-deps.sh`). Lines come from lines.tsv, "<n><TAB><text>",
# the same texts the radio shows. Same input, same espeak-ng version: same files.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets/Sounds/Voice}"
command -v espeak-ng >/dev/null || { echo "generate.sh: espeak-ng is not installed" >&2; exit 1; }
mkdir -p "$out"

# A calm male commander's voice, at the default speed so most lines fit the 2 s a radio one-shot lives, 22050 Hz mono 16-bit.
voice="en-us+m3"
speed=175
pitch=40

count=0
while IFS=$'\t' read -r index text; do
  [ -n "$index" ] || continue
  espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$out/voice-$index.wav" -- "$text"
  count=$((count + 1))
done < "$here/lines.tsv"
echo "wrote $count voices to $out"
