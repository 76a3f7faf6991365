#!/usr/bin/env bash
# Renders the sample report in headless Chromium: the index page and one
# monthly page must load with no broken image. Screenshots are kept in the
# artifact directory. Exits 77 (skipped) when Chromium is not installed.
set -euo pipefail
program=$1 sample=$2 work=$3
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: chromium is not installed (apt-get install chromium)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/report" "$work/profile"
"$program" -Q -i -o "$work/report" -n sample.example.com "$sample"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --allow-file-access-from-files)
# Chromium refuses to start as root without this; ordinary users keep the sandbox.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)

month_page=$(cd "$work/report" && ls usage_*.html | head -n 1)
status=0
for page in index.html "$month_page"; do
  harness="$work/check_${page%.html}.html"
  cat >"$harness" <<HTML
<html><body><iframe id="page" src="report/$page" width="1024" height="4000"></iframe>
<script>
window.addEventListener("load", function () {
  var doc = document.getElementById("page").contentDocument;
  var images = doc.images, broken = [];
  for (var i = 0; i < images.length; i++)
    if (!images[i].complete || images[i].naturalWidth === 0) broken.push(images[i].getAttribute("src"));
  var out = document.createElement("pre");
  out.id = "result";
  out.textContent = "RESULT tables=" + doc.getElementsByTagName("table").length +
    " images=" + images.length + " broken=" + broken.length + " " + broken.join(" ");
  document.body.appendChild(out);
});
</script></body></html>
HTML
  result=$("$browser" "${flags[@]}" --virtual-time-budget=10000 --dump-dom "$harness" 2>/dev/null |
           grep -o 'RESULT[^<]*' || true)
  echo "$page: ${result:-no result}"
  case "$result" in
    *" broken=0 "*) ;;
    *) status=1 ;;
  esac
  case "$result" in
    *" images=0 "*|*" tables=0 "*|"") status=1 ;;
  esac
  "$browser" "${flags[@]}" --window-size=1024,2400 --screenshot="$work/${page%.html}.png" \
    "$work/report/$page" >/dev/null 2>&1 || status=1
done
echo "screenshots: $work/*.png"
exit $status
