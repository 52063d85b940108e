# The Windows back end on the Win32 API alone, and the one-file program with its resources and zip.
enable_language(RC)

file(GLOB platform_win32_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
# Objects, not an archive: every one goes into the program, whichever layer calls it, where an
# archive linked after flow would leave out what only the layers below flow call.
add_library(platform_win32 OBJECT ${platform_win32_sources})
# Windows 10 and later: per-monitor DPI functions.
target_compile_definitions(platform_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_link_libraries(platform_win32 PUBLIC platform_common user32 gdi32 winmm shcore ole32
                      windowscodecs)

set(TERRANOX_WINDOWS_ZIP terranox-${PROJECT_VERSION}-windows-x86_64.zip)
set(windows_packaging ${CMAKE_SOURCE_DIR}/packaging/windows)

# The icon: the artwork's sizes as PNG images in one .ico.
set(windows_icon ${CMAKE_BINARY_DIR}/terranox.ico)
add_custom_command(OUTPUT ${windows_icon}
                   COMMAND icotool -c -o ${windows_icon} ${CMAKE_SOURCE_DIR}/assets/icon-48.png
                           ${CMAKE_SOURCE_DIR}/assets/icon-64.png
                           ${CMAKE_SOURCE_DIR}/assets/icon-128.png
                           --raw=${CMAKE_SOURCE_DIR}/assets/icon-256.png
                   DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon-48.png
                           ${CMAKE_SOURCE_DIR}/assets/icon-64.png
                           ${CMAKE_SOURCE_DIR}/assets/icon-128.png
                           ${CMAKE_SOURCE_DIR}/assets/icon-256.png VERBATIM)
configure_file(${windows_packaging}/terranox.manifest.in ${CMAKE_BINARY_DIR}/terranox.manifest @ONLY)
configure_file(${windows_packaging}/terranox.rc.in ${CMAKE_BINARY_DIR}/terranox.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/terranox.rc PROPERTIES
  OBJECT_DEPENDS "${windows_icon};${CMAKE_BINARY_DIR}/terranox.manifest")

# Links the program as one file: GUI subsystem, C and C++ runtimes and threads linked in, no
# time stamp in the header so that the same source gives the same bytes; and its zip.
function(terranox_windows_program target)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/terranox.rc)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_libraries(${target} PRIVATE flow platform_win32)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++
                      -Wl,--no-insert-timestamp)

  set(staging ${CMAKE_BINARY_DIR}/zip)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${TERRANOX_WINDOWS_ZIP}
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}/terranox
                     COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${staging}/terranox/
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE
                             ${staging}/terranox/LICENSE.txt
                     COMMAND ${CMAKE_COMMAND} -E copy ${windows_packaging}/README.txt
                             ${staging}/terranox/
                     # One fixed time and no extra attributes (owner, access times) for every
                     # entry: the zip of the same program is the same.
                     COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -d 2000-01-01T00:00:00
                             ${staging}/terranox/terranox.exe ${staging}/terranox/LICENSE.txt
                             ${staging}/terranox/README.txt
                     COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${TERRANOX_WINDOWS_ZIP}
                     COMMAND ${CMAKE_COMMAND} -E chdir ${staging} ${CMAKE_COMMAND} -E env TZ=UTC
                             zip -q -X -D -9 ${CMAKE_BINARY_DIR}/${TERRANOX_WINDOWS_ZIP}
                             terranox/terranox.exe terranox/LICENSE.txt terranox/README.txt
                     DEPENDS ${target} ${CMAKE_SOURCE_DIR}/LICENSE ${windows_packaging}/README.txt
                     VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${TERRANOX_WINDOWS_ZIP})
endfunction()

# The present benchmark that bench/wine_bench.sh runs under Wine: a console program, so that its
# figures reach the terminal; built only when asked.
function(terranox_windows_bench)
  add_executable(win32_present_bench EXCLUDE_FROM_ALL
                 ${CMAKE_SOURCE_DIR}/bench/win32_present_bench.cpp)
  target_link_libraries(win32_present_bench PRIVATE flow platform_win32)
  target_link_options(win32_present_bench PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()
