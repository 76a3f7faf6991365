#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(build-essential cmake libgtest-dev zlib1g-dev libgd-dev libpng-dev libdb5.3-dev
      libisal-dev console-setup-linux groff-base)
if [ "${TALLYROOK_BROWSER_TESTS:-}" = 1 ]; then pkgs+=(chromium); fi
# The fuzz harnesses: clang with libFuzzer and the sanitizer runtimes.
if [ "${TALLYROOK_FUZZ:-}" = 1 ]; then pkgs+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "scripts/deps.sh: missing Debian packages: ${missing[*]}" >&2
  echo "scripts/deps.sh: not root and no sudo; as root, run:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
if ! command -v apt-get >/dev/null 2>&1; then
  echo "scripts/deps.sh: no apt-get here; install the equivalents of: ${missing[*]}" >&2
  exit 1
fi
echo "Installing Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
