# One static library per subsystem folder under src/, built once per edition.

# The subsystems in their dependency order, lowest first: a folder includes headers of its own and
# of the folders before it (scripts/check-layers.sh holds the sources to it). app/, the program's
# wiring, comes last and may call every subsystem.
set(TAVVIKARD_SUBSYSTEMS platform core ui plugin net game table commands deck server prefs screens legacy app)

# The libraries each library calls: the ones below it whose headers it includes, and the owners
# above it of the services it declares (ui/WidgetServices.h is defined by the plug-in, the game,
# the table, the deck editor, the lobby and the screens). So the libraries depend on each other in
# cycles, which CMake is told; it repeats a cycle of static libraries on a link line.
set(TAVVIKARD_CALLS_platform)
set(TAVVIKARD_CALLS_core platform)
set(TAVVIKARD_CALLS_ui platform core plugin game table deck server screens app)
set(TAVVIKARD_CALLS_plugin platform core ui table commands)
set(TAVVIKARD_CALLS_net platform core ui plugin game)
set(TAVVIKARD_CALLS_game core ui plugin net table server screens)
set(TAVVIKARD_CALLS_table core ui plugin net game prefs screens app deck)
set(TAVVIKARD_CALLS_commands core ui plugin net game table server prefs screens)
set(TAVVIKARD_CALLS_deck core ui plugin game table prefs screens)
set(TAVVIKARD_CALLS_server platform core ui plugin net game screens)
set(TAVVIKARD_CALLS_prefs platform core ui plugin server)
set(TAVVIKARD_CALLS_screens platform core ui plugin net game table deck server prefs app)
set(TAVVIKARD_CALLS_legacy)
set(TAVVIKARD_CALLS_app platform core ui plugin net game table commands deck server prefs screens legacy)

# Files compiled into the programs themselves, not into a library.
set(TAVVIKARD_PROGRAM_SOURCES ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)

# tavvikard_add_editions(edition): libraries tv_<edition>_<subsystem>, each linking the libraries
# it calls, and the group target tv_<edition> that links them all as one rescanned group.
function(tavvikard_add_edition edition)
  if(edition STREQUAL "earlier")
    set(earlier 1)
  else()
    set(earlier 0)
  endif()
  set(members "")
  foreach(sub IN LISTS TAVVIKARD_SUBSYSTEMS)
    if(sub STREQUAL "legacy" AND NOT earlier)
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${sub}/*.cpp ${CMAKE_SOURCE_DIR}/src/${sub}/*.c)
    list(REMOVE_ITEM srcs ${TAVVIKARD_PROGRAM_SOURCES})
    set(lib tv_${edition}_${sub})
    if(srcs)
      add_library(${lib} STATIC ${srcs})
      target_link_libraries(${lib} PUBLIC tv_external)
      target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR}/src)
      target_compile_definitions(${lib} PUBLIC TAVVIKARD_EARLIER_BUILD=${earlier})
      list(APPEND members ${lib})
    else()
      add_library(${lib} INTERFACE)
      target_link_libraries(${lib} INTERFACE tv_external)
      target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR}/src)
      target_compile_definitions(${lib} INTERFACE TAVVIKARD_EARLIER_BUILD=${earlier})
    endif()
  endforeach()
  foreach(sub IN LISTS TAVVIKARD_SUBSYSTEMS)
    if(NOT TARGET tv_${edition}_${sub})
      continue()
    endif()
    foreach(callee IN LISTS TAVVIKARD_CALLS_${sub})
      if(TARGET tv_${edition}_${callee})
        target_link_libraries(tv_${edition}_${sub} INTERFACE tv_${edition}_${callee})
      endif()
    endforeach()
    # A long cycle of static libraries needs more than two passes of the linker.
    set_property(TARGET tv_${edition}_${sub} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
  endforeach()
  add_library(tv_${edition} INTERFACE)
  list(JOIN members "," member_text)
  if(members)
    target_link_libraries(tv_${edition} INTERFACE "$<LINK_GROUP:RESCAN,${member_text}>")
  endif()
  target_link_libraries(tv_${edition} INTERFACE tv_external)
  target_include_directories(tv_${edition} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(tv_${edition} INTERFACE TAVVIKARD_EARLIER_BUILD=${earlier})
endfunction()

tavvikard_add_edition(later)
if(TAVVIKARD_BUILD_EARLIER AND NOT TAVVIKARD_FUZZ)
  tavvikard_add_edition(earlier)
endif()

function(tavvikard_add_program name edition)
  add_executable(${name} ${TAVVIKARD_PROGRAM_SOURCES})
  target_link_libraries(${name} PRIVATE tv_${edition})
  if(edition STREQUAL "earlier" AND MINIUPNPC_LIBRARY)
    target_link_libraries(${name} PRIVATE ${MINIUPNPC_LIBRARY})
  endif()
endfunction()
