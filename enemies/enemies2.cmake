# The flying, hanging, throwing and ambush kinds, included from enemies/CMakeLists.txt.
include_guard(GLOBAL)
foreach(t fh_physics fh_render)
  if(NOT TARGET ${t})
    return()
  endif()
endforeach()
target_sources(fh_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EnemyRules2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatMonsterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BeeMonsterControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BeeHomeControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpiderMonsterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeMonsterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MudMonsterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BallMonsterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonkeyMonsterControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BananaControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AmazingMonster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveAmazingMonster.cpp
)
