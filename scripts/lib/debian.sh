# The Debian archive this machine's apt uses, and folders of Debian 11 (bullseye) packages unpacked from it:
# the sysroots the port packages are built against and the userlands they are tried in. Sourced by
# scripts/setup and scripts/test, which define say and die.

# The Debian archive this machine already uses, as apt itself reads its sources (one-line .list files and
# deb822 .sources files alike, mirrors and proxies included): the one whose Release file says Debian, or
# before the first apt-get update, the one that serves this release's main component.
debian_mirror() {
    local codename
    codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
    {
        apt-get indextargets --format '$(REPO_URI) $(TARGET_OF) $(ORIGIN) $(LABEL)' 2>/dev/null |
            awk '$2 == "deb" && $3 == "Debian" && $4 == "Debian" { print $1 }'
        apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(TARGET_OF) $(COMPONENT)' 2>/dev/null |
            awk -v c="$codename" '$3 == "deb" && $4 == "main" && ($2 == c || $2 == c "-updates") { print $1 }'
    } | awk '!found { print; found = 1 }' || true
}

# Installs the Debian packages of the list that are not installed yet, which only root can. When the install
# fails, or when --update asks for it first (a newly added architecture), the lists are updated and the
# install is tried again.
install_missing() { # [--update] packages...
    local update=false missing=() p
    [ "${1:-}" = --update ] && { update=true; shift; }
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    [ "$(id -u)" -eq 0 ] || die "these Debian packages are missing and only root can install them: ${missing[*]}"
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if $update || ! apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; then
        { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; } ||
            die "apt-get could not install: ${missing[*]}"
    fi
}

# The options of a private apt configuration in folder $1: its own source list, lists, cache and an empty
# dpkg status, so the machine's own sources, lists, cache and installed packages are left out of it; its
# proxy settings still apply. Prints one option per line.
private_apt_options() { # folder
    printf '%s\n' \
        "Dir::Etc::SourceList=$1/sources.list" \
        "Dir::Etc::SourceParts=$1/sources.list.d" \
        "Dir::Etc::Preferences=$1/preferences" \
        "Dir::Etc::PreferencesParts=$1/preferences.d" \
        "Dir::State::Lists=$1/lists" \
        "Dir::State::status=$1/status" \
        "Dir::State::extended_states=$1/extended_states" \
        "Dir::Cache=$1/cache" \
        "APT::Sandbox::User=root"
}

private_apt_folder() { # folder
    rm -rf "$1"
    mkdir -p "$1/lists/partial" "$1/cache/archives/partial" "$1/sources.list.d" "$1/preferences.d"
    : >"$1/status"
}

# The Debian architecture of a machine name.
debian_arch() { # x86_64 | aarch64
    case "$1" in
    x86_64) echo amd64 ;;
    aarch64) echo arm64 ;;
    *) die "no Debian architecture for $1" ;;
    esac
}

# Makes folder $1 hold Debian 11's packages for architecture $2 (amd64, arm64) and everything they depend
# on, unpacked as they would be installed, unless it already holds exactly them. The archive is a dated
# one, so its Release file's expiry is not checked. Absolute symbolic links inside are made relative, so
# they point into the folder, never at the build machine's own files. Built beside and swapped in whole.
bullseye_root() { # folder, Debian architecture, packages...
    local dest=$1 darch=$2
    shift 2
    case "$dest" in /*) ;; *) dest="$PWD/$dest" ;; esac
    local want
    want=$(printf '%s\n' "bullseye $darch" "$@" | sha256sum | cut -c1-16)
    if [ -f "$dest/.packages" ] && grep -qx "request $want" "$dest/.packages"; then
        return 0
    fi
    local mirror apt="$dest.apt" new="$dest.new"
    mirror=$(debian_mirror)
    [ -n "$mirror" ] || die "no Debian archive in this machine's apt sources to fetch Debian 11's packages from"
    private_apt_folder "$apt"
    printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s bullseye main\n' "${mirror%/}" \
        >"$apt/sources.list"
    local opts=() o
    while read -r o; do opts+=(-o "$o"); done < <(private_apt_options "$apt")
    opts+=(-o "APT::Architecture=$darch" -o "APT::Architectures=$darch" -o 'Acquire::Check-Valid-Until=false'
        -o 'APT::Install-Recommends=false' -o 'APT::Get::Download-Only=true')
    say "fetching Debian 11 ($darch): $*"
    apt-get "${opts[@]}" update >"$apt/update.log" 2>&1 ||
        { cat "$apt/update.log" >&2; die "apt-get update for Debian 11 ($darch) failed"; }
    apt-get "${opts[@]}" -y install "$@" >"$apt/install.log" 2>&1 ||
        { cat "$apt/install.log" >&2; die "apt-get could not fetch Debian 11's $*"; }
    rm -rf "$new"
    mkdir -p "$new"
    local deb
    for deb in "$apt"/cache/archives/*.deb; do
        dpkg-deb -x "$deb" "$new" || die "could not unpack ${deb##*/}"
    done
    local link target
    while IFS= read -r -d '' link; do
        target=$(readlink "$link")
        case "$target" in
        /*) ln -sfn "$(realpath -sm --relative-to="$(dirname "$link")" "$new$target")" "$link" ;;
        esac
    done < <(find "$new" -type l -print0)
    {
        echo "request $want"
        for deb in "$apt"/cache/archives/*.deb; do
            dpkg-deb -f "$deb" Package Version | paste -sd ' '
        done
    } >"$new/.packages"
    rm -rf "$dest.old"
    [ -d "$dest" ] && mv "$dest" "$dest.old"
    mv "$new" "$dest"
    rm -rf "$dest.old" "$apt"
}
