#!/usr/bin/env bash
# The Debian package made from the build as tools/package makes it: named
# vorn_2.0.0_amd64.deb, installing into /usr exactly the files cmake
# --install puts there, with dependencies computed from the programs, and
# a lintian report without errors.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorn-package-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FALLO: $*" >&2
  failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || {
  cat "$tmp/cpack.log" >&2
  exit 1
}
deb="$tmp/package/vorn_2.0.0_amd64.deb"
[[ -f "$deb" ]] || fail "cpack no hizo vorn_2.0.0_amd64.deb: $(ls "$tmp/package")"

# The package's files are the installed files, under /usr.
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$tmp/root" && find . -type f | sed 's|^\.||' | sort)
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | sort)
[[ "$installed" == "$packaged" ]] ||
  fail "el paquete y la instalación difieren: $(diff <(echo "$installed") <(echo "$packaged") | head -20)"
if grep -qv '^/usr/' <<<"$packaged"; then fail "ficheros fuera de /usr: $(grep -v '^/usr/' <<<"$packaged")"; fi

# Dependencies computed from the programs: the C library at least, and the
# libraries vorn's map and pictures use.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libgvc6 libchafa0; do
  grep -q "$lib" <<<"$depends" || fail "Depends no lleva $lib: $depends"
done

status=0
# lintian reads the manual pages with man, which leaves a database file in
# TMPDIR: the test's own folder takes it.
report=$(TMPDIR="$tmp" lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || status=$?
((status == 0)) || fail "lintian (estado $status): $report"
if grep -q '^E:' <<<"$report"; then fail "lintian: $report"; fi

((failures == 0))
