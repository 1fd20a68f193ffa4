# One static library per subsystem folder under src/, compiled once for both programs: the edition
# is a run-time value that each program's main fixes (core/Edition.h).

# The subsystems in their dependency order, lowest first. app/, the program's wiring, comes last.
set(TAVVIKARD_SUBSYSTEMS platform core ui plugin net game table commands deck server prefs screens legacy app)

# The libraries each library calls: the folders its README.md names on its "May include:" line,
# the one home of the folder rules (scripts/check-layers.sh holds the sources and those lines to
# the order above). A library reaches a higher one through its own hook table, which app/
# installs. app/ is linked into both programs, so it never calls legacy/: the legacy program's
# main does.
foreach(sub IN LISTS TAVVIKARD_SUBSYSTEMS)
  set(readme ${CMAKE_SOURCE_DIR}/src/${sub}/README.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(STRINGS ${readme} rule REGEX "^May include:")
  if(NOT rule)
    message(FATAL_ERROR "src/${sub}/README.md has no \"May include:\" line")
  endif()
  string(REGEX MATCHALL "[ ,][a-z]+/" callees "${rule}")
  list(TRANSFORM callees REPLACE "^[ ,]([a-z]+)/$" "\\1")
  set(TAVVIKARD_CALLS_${sub} ${callees})
endforeach()

# Each program's main, compiled into the program itself rather than into a library.
set(TAVVIKARD_MAIN_tavvikard ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)
set(TAVVIKARD_MAIN_tavvikard-2011 ${CMAKE_SOURCE_DIR}/src/app/LegacyMain.cpp)
set(TAVVIKARD_PROGRAM_SOURCES ${TAVVIKARD_MAIN_tavvikard} ${TAVVIKARD_MAIN_tavvikard-2011})

# The libraries tv_<subsystem>, each linking the libraries it calls, and tv_libraries, which links
# them all but legacy/. legacy/ (tv_legacy) is linked only into tavvikard-2011 and the legacy
# program's tests.
foreach(sub IN LISTS TAVVIKARD_SUBSYSTEMS)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/${sub}/*.cpp ${CMAKE_SOURCE_DIR}/src/${sub}/*.c)
  list(REMOVE_ITEM srcs ${TAVVIKARD_PROGRAM_SOURCES})
  set(lib tv_${sub})
  if(srcs)
    add_library(${lib} STATIC ${srcs})
    target_link_libraries(${lib} PUBLIC tv_external)
    target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(NOT sub STREQUAL "legacy")
      list(APPEND TAVVIKARD_LIBRARIES ${lib})
    endif()
  else()
    add_library(${lib} INTERFACE)
    target_link_libraries(${lib} INTERFACE tv_external)
    target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
endforeach()
target_link_libraries(tv_legacy PUBLIC ${MINIUPNPC_LIBRARY})
foreach(sub IN LISTS TAVVIKARD_SUBSYSTEMS)
  foreach(callee IN LISTS TAVVIKARD_CALLS_${sub})
    target_link_libraries(tv_${sub} INTERFACE tv_${callee})
  endforeach()
endforeach()
add_library(tv_libraries INTERFACE)
target_link_libraries(tv_libraries INTERFACE ${TAVVIKARD_LIBRARIES} tv_external)
target_include_directories(tv_libraries INTERFACE ${CMAKE_SOURCE_DIR}/src)

# tavvikard_add_program(name): the program of that name from its main and the libraries; legacy/
# and the port mapping go into tavvikard-2011 only.
function(tavvikard_add_program name)
  add_executable(${name} ${TAVVIKARD_MAIN_${name}})
  if(name STREQUAL "tavvikard-2011")
    target_link_libraries(${name} PRIVATE tv_legacy)
  endif()
  target_link_libraries(${name} PRIVATE tv_libraries)
endfunction()
