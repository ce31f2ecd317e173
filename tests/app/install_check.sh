#!/bin/sh
# Installs the game into a fresh prefix and runs the installed program: it must start from
# its own assets (a broken installed scene makes it stop naming the installed file), and
# the desktop entry must name the installed program and icon.
# Usage: install_check.sh <build dir>
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix"   # a space, as users' home folders may have
cmake --install "$build" --prefix "$prefix" --component game > "$work/install.log"

fail() { echo "install check: $*" >&2; exit 1; }
[ -x "$prefix/bin/gravenight" ] || fail "no program in $prefix/bin"
[ -f "$prefix/share/gravenight/assets/scenes/Main.json" ] || fail "no assets in $prefix/share/gravenight"
[ -f "$prefix/share/icons/hicolor/256x256/apps/gravenight.png" ] || fail "no icon"
entry="$prefix/share/applications/gravenight.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx '\[Desktop Entry\]' "$entry" || fail "desktop entry has no group header"
grep -qx "Exec=\"$prefix/bin/gravenight\"" "$entry" || fail "Exec does not name the installed program: $(grep ^Exec "$entry")"
grep -qx "Icon=$prefix/share/icons/hicolor/256x256/apps/gravenight.png" "$entry" || fail "Icon does not name the installed icon"
if grep -q '@GN_' "$entry"; then fail "unfilled placeholder in the desktop entry"; fi
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"; fi

# From elsewhere, with no hint where the assets are.
cd "$work"
env -u GRAVENIGHT_ASSETS "$prefix/bin/gravenight" --headless --frames 30 --data-dir "$work/data" --config-dir "$work/config" \
    > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed game did not run"; }
env -u GRAVENIGHT_ASSETS "$prefix/bin/gravenight" --headless --frames 30 --scene Main --data-dir "$work/data" \
    --config-dir "$work/config" > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed arena did not run"; }

# Proof that the installed copy is the one read: break it and the game names it.
echo '{ broken' > "$prefix/share/gravenight/assets/scenes/Main.json"
status=0
env -u GRAVENIGHT_ASSETS "$prefix/bin/gravenight" --headless --frames 5 --scene Main --data-dir "$work/data" \
    --config-dir "$work/config" > "$work/run.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a broken installed scene gave status $status, not 2"
grep -q "$prefix/share/gravenight/assets/scenes/Main.json" "$work/run.log" || { cat "$work/run.log" >&2; fail "the error does not name the installed file"; }
echo "install check: ok ($prefix)"
