# Sourced by ./run, ./test and CI, from the project's root.

# Installs whatever is missing of tools/packages.txt.
install_packages() {
    local wanted installed missing sudo=()
    wanted=$(sed 's/#.*//' tools/packages.txt | xargs -n1 | sort -u)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian 12: install the counterparts of tools/packages.txt yourself." >&2
        return
    fi
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed") | xargs)
    [ -n "$missing" ] || return 0

    echo "Installing: $missing"
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    ninja -C "build/$preset" "$@"
}
