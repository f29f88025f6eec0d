# The headers most of the game's sources read, parsed once for every library
# (a quarter off a build). A library that takes them links fmt and glm, so
# that every one is compiled with the same definitions as the headers were.
# -fpch-preprocess lets ccache keep what was compiled with them.
add_library(railhop_lib_pch OBJECT cmake/pch.cpp)
target_link_libraries(railhop_lib_pch PRIVATE fmt::fmt glm::glm)
target_precompile_headers(railhop_lib_pch PRIVATE <algorithm> <cmath> <functional> <memory> <optional> <string>
                          <string_view> <vector> <fmt/format.h> <engine/core/game_object.h> <engine/core/runtime.h>)
function(railhop_use_library_headers target)
  target_precompile_headers(${target} REUSE_FROM railhop_lib_pch)
  target_link_libraries(${target} PRIVATE fmt::fmt glm::glm)
  target_compile_options(${target} PRIVATE -fpch-preprocess)
endfunction()
function(railhop_reuse_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" AND t MATCHES "^railhop_")
      railhop_use_library_headers(${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subdirs})
    railhop_reuse_pch(${s})
  endforeach()
endfunction()
foreach(d engine game content app)
  railhop_reuse_pch(${CMAKE_SOURCE_DIR}/${d})
endforeach()
