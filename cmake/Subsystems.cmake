# One static library per subsystem folder under src/, built once per edition.
# The subsystems call each other through declared services, so the libraries
# depend on each other in cycles; users link them as one rescanned group.

set(TAVVIKARD_SUBSYSTEMS platform core ui plugin net game table commands deck server prefs screens legacy app)

# Files compiled into the programs themselves, not into a library.
set(TAVVIKARD_PROGRAM_SOURCES ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)

# tavvikard_add_editions(edition): libraries tv_<edition>_<subsystem> and the
# group target tv_<edition> that links them all.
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
