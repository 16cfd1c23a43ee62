#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, zlib, libpng, freetype, harfbuzz, SDL2_ttf,
# FriBidi) from Debian's own source packages into a cache folder outside the tree, so a
# second run reuses them. Each library leaves a stamp file; delete it to rebuild that one.
#   scripts/web/deps.sh CACHE-FOLDER
set -euo pipefail
cache="$1"
jobs="${PELLWAY_BUILD_JOBS:-8}"
src="$cache/src"
prefix="$cache/prefix"
mkdir -p "$src" "$prefix" "$cache/apt/lists/partial" "$cache/apt/archives/partial"
export NODE_PATH=/usr/share/nodejs

# A private APT configuration with deb-src lines for the archive the system already uses, so the
# machine's own sources and package lists stay untouched.
apt_conf="$cache/apt/apt.conf"
if [ ! -f "$apt_conf" ]; then
  cat > "$cache/apt/sources.list" <<SRC
deb-src http://deb.debian.org/debian bookworm main
SRC
  cat > "$apt_conf" <<CONF
Dir::Etc::SourceList "$cache/apt/sources.list";
Dir::Etc::SourceParts "/nonexistent";
Dir::State::Lists "$cache/apt/lists";
Dir::Cache::Archives "$cache/apt/archives";
Dir::State::status "/var/lib/dpkg/status";
CONF
fi
export APT_CONFIG="$apt_conf"
apt_updated=0

# fetch PACKAGE: the unpacked source folder of a Debian source package, printed on stdout.
fetch() {
  local pkg="$1"
  local dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -1)
  if [ -z "$dir" ]; then
    if [ $apt_updated -eq 0 ]; then apt-get update -o APT::Sandbox::User=root >&2; apt_updated=1; fi
    (cd "$src" && apt-get source -o APT::Sandbox::User=root "$pkg" >&2)
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -1)
  fi
  [ -n "$dir" ] || { echo "could not fetch the source of $pkg" >&2; return 1; }
  echo "$dir"
}

stamp() { [ -f "$prefix/.$1.done" ]; }
done_() { touch "$prefix/.$1.done"; }

cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

if ! stamp zlib; then
  d=$(fetch zlib zlib)
  (cd "$d" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a && emmake make install)
  done_ zlib
fi

if ! stamp png; then
  d=$(fetch libpng1.6 libpng1.6)
  emcmake cmake -S "$d" -B "$cache/b/png" "${cm[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake --build "$cache/b/png" -j "$jobs"
  cmake --install "$cache/b/png"
  done_ png
fi

# Only the font drivers the game's files need (TrueType, CFF for the OpenType CJK faces) and the
# anti-aliasing renderer, with the autohinter the unhinted subsets are drawn with: the other
# drivers stay out of the module list, so the linker leaves them out of the page.
if ! stamp freetype-lean; then
  d=$(fetch freetype freetype)
  mkdir -p "$cache/b/freetype-config"
  cat > "$cache/b/freetype-config/pellway_ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  # Named through a forced include: a header name in a -D would pass through the shell.
  echo '#define FT_CONFIG_MODULES_H "pellway_ftmodule.h"' > "$cache/b/freetype-config/pellway_modules.h"
  rm -rf "$cache/b/freetype"
  emcmake cmake -S "$d" -B "$cache/b/freetype" "${cm[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    "-DCMAKE_C_FLAGS=-I$cache/b/freetype-config -include $cache/b/freetype-config/pellway_modules.h" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake --build "$cache/b/freetype" -j "$jobs"
  cmake --install "$cache/b/freetype"
  done_ freetype-lean
fi

# Harfbuzz in its smallest configuration: shaping through FreeType's glyphs, without its own font
# functions, drawing, colour, variations or the legacy API, none of which the text labels use.
if ! stamp harfbuzz-tiny; then
  d=$(fetch harfbuzz harfbuzz)
  rm -rf "$cache/b/harfbuzz"
  emcmake cmake -S "$d" -B "$cache/b/harfbuzz" "${cm[@]}" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF -DHB_BUILD_UTILS=OFF \
    "-DCMAKE_CXX_FLAGS=-DHB_TINY"
  cmake --build "$cache/b/harfbuzz" -j "$jobs"
  cmake --install "$cache/b/harfbuzz"
  done_ harfbuzz-tiny
fi

if ! stamp sdl2; then
  d=$(fetch libsdl2 SDL2 2>/dev/null || true)
  [ -n "$d" ] || d=$(fetch libsdl2 libsdl2)
  emcmake cmake -S "$d" -B "$cache/b/sdl2" "${cm[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$cache/b/sdl2" -j "$jobs"
  cmake --install "$cache/b/sdl2"
  done_ sdl2
fi

if ! stamp sdl2ttf; then
  d=$(fetch libsdl2-ttf SDL2_ttf 2>/dev/null || true)
  [ -n "$d" ] || d=$(fetch libsdl2-ttf libsdl2-ttf)
  emcmake cmake -S "$d" -B "$cache/b/sdl2ttf" "${cm[@]}" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  cmake --build "$cache/b/sdl2ttf" -j "$jobs"
  cmake --install "$cache/b/sdl2ttf"
  done_ sdl2ttf
fi

if ! stamp fribidi; then
  d=$(fetch fribidi fribidi)
  # Built outside its source folder, which stays as Debian unpacked it; the tables come generated.
  rm -rf "$cache/b/fribidi" && mkdir -p "$cache/b/fribidi"
  (cd "$cache/b/fribidi" && emconfigure "$d/configure" --host=i686-pc-linux-gnu --enable-static --disable-shared \
     --disable-docs --prefix="$prefix" >/dev/null && emmake make -C lib -j "$jobs" && emmake make -C lib install)
  done_ fribidi
fi
echo "web libraries ready in $prefix"
