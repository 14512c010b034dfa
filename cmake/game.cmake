# The game: one library built from the game folders, each adding its files with target_sources(fh_game ...).
# level/GameClasses.cpp names every class, so a folder missing from this list fails the link.
add_library(fh_game STATIC)
target_include_directories(fh_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(fh_game PUBLIC
  fh_core fh_physics fh_store fh_net fh_render fh_ui fh_audio fh_input fh_services fh_online fh_scene)
foreach(dir level hero pickups mechanics enemies bosses menus services tools)
  add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/game/${dir})
endforeach()
