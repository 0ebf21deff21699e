# Widgets, dialogs, forms, resources and the program itself.
set(LV_GUI_GLOBS forms/*.ui)
foreach(dir IN LISTS LV_FOLDERS)
  list(APPEND LV_GUI_GLOBS ${dir}/*.cpp ${dir}/*.h)
endforeach()
file(GLOB LV_GUI_SOURCES CONFIGURE_DEPENDS ${LV_GUI_GLOBS})
list(FILTER LV_GUI_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
file(GLOB LV_QRC CONFIGURE_DEPENDS resources/*.qrc)

if(NOT LV_GUI_SOURCES)
  return()
endif()

set(CMAKE_AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR}/forms)
add_library(lumivark_gui STATIC ${LV_GUI_SOURCES} ${LV_QRC})
target_include_directories(lumivark_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumivark_gui PUBLIC lumivark_core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
  add_executable(lumivark app/main.cpp)
  target_link_libraries(lumivark PRIVATE lumivark_gui)
endif()
