# The page's build finds its libraries in one prefix (PELLWAY_WEB_PREFIX, built by
# scripts/web/deps.sh) and links them statically, so each gets its dependencies named here under
# the same target names the desktop build takes from pkg-config.
set(PELLWAY_WEB_PREFIX "" CACHE PATH "Prefix of the web build's libraries")
if(NOT PELLWAY_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DPELLWAY_WEB_PREFIX (see scripts/web.sh)")
endif()
set(web_lib ${PELLWAY_WEB_PREFIX}/lib)
set(web_inc ${PELLWAY_WEB_PREFIX}/include)

function(pellway_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGV1}"
                                           INTERFACE_LINK_LIBRARIES "${ARGV2}")
endfunction()

pellway_web_target(PkgConfig::SDL2 "${web_inc};${web_inc}/SDL2" "${web_lib}/libSDL2.a")
pellway_web_target(PkgConfig::LIBPNG "${web_inc}" "${web_lib}/libpng16.a;${web_lib}/libz.a")
pellway_web_target(PkgConfig::SDL2_TTF "${web_inc}/SDL2"
  "${web_lib}/libSDL2_ttf.a;${web_lib}/libharfbuzz.a;${web_lib}/libfreetype.a;${web_lib}/libz.a")
# No fontconfig on a page: the bundled font files are picked by family instead.
pellway_web_target(PkgConfig::FONTCONFIG "" "")
set_target_properties(PkgConfig::FONTCONFIG PROPERTIES INTERFACE_COMPILE_DEFINITIONS PELLWAY_NO_FONTCONFIG)
pellway_web_target(nlohmann_json::nlohmann_json "${web_inc}" "")
# No ICU on a page: its code and data outweighed all the rest of the text work. The browser's Intl segments and
# formats; FriBidi orders and shapes Arabic.
pellway_web_target(FriBidi::fribidi "${web_inc}/fribidi" "${web_lib}/libfribidi.a")
find_package(Threads REQUIRED)

# Exceptions as WebAssembly's own: the JSON reader's errors are caught, at little size and no speed.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
