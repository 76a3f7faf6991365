#!/usr/bin/env bash
# Installs the build into a staging directory twice, with DESTDIR and the
# configured prefix and with another prefix given at install time, and checks
# that the four programs land under bin, the manual pages, the sample
# configuration and the licence under share/man/man1 and share/doc/tallyrook.
set -euo pipefail
cmake=$1 build=$2 source=$3 prefix=$4 config_dir=$5 work=$6
rm -rf "$work"
status=0

check() {
  local root=$1 docdir=$2
  local man="$root/share/man/man1/tallyrook.1"
  for f in "$man" "$root/share/doc/tallyrook/tallyrook.conf" "$root/share/doc/tallyrook/LICENSE"; do
    [ -f "$f" ] || { echo "missing: $f"; status=1; }
  done
  # The four language builds, each under its own name.
  for program in tallyrook:English tallyrook-de:German tallyrook-it:Italian tallyrook-ru:Russian; do
    f="$root/bin/${program%%:*}"
    [ -x "$f" ] || { echo "missing: $f"; status=1; continue; }
    { "$f" -V || true; } | head -n 1 | grep -q " ${program#*:}\$" || { echo "$f: not the ${program#*:} build"; status=1; }
  done
  for language in de it ru; do
    f="$root/share/man/man1/tallyrook-$language.1"
    grep -qx '\.so man1/tallyrook\.1' "$f" 2>/dev/null || { echo "missing or wrong: $f"; status=1; }
  done
  cmp -s "$source/sample/tallyrook.conf" "$root/share/doc/tallyrook/tallyrook.conf" ||
    { echo "sample configuration differs"; status=1; }
  cmp -s "$source/LICENSE" "$root/share/doc/tallyrook/LICENSE" || { echo "LICENSE differs"; status=1; }
  # The page names the configuration file and the sample of this build.
  grep -q "^\.I $config_dir/tallyrook\.conf\$" "$man" || { echo "$man: no $config_dir/tallyrook.conf"; status=1; }
  grep -qF "$docdir/tallyrook.conf" "$man" || { echo "$man: no $docdir/tallyrook.conf"; status=1; }
}

DESTDIR="$work/dest" "$cmake" --install "$build" >/dev/null
check "$work/dest$prefix" "$prefix/share/doc/tallyrook"
"$cmake" --install "$build" --prefix "$work/opt" >/dev/null
# The page's own paths are settled when the build is configured.
check "$work/opt" "$prefix/share/doc/tallyrook"
[ $status -eq 0 ] && echo "installed files in place"
exit $status
