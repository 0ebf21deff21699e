# Widgets, dialogs, forms, resources and the program itself.
set(LV_GUI_GLOBS forms/*.ui)
foreach(dir IN LISTS LV_FOLDERS)
  list(APPEND LV_GUI_GLOBS ${dir}/*.cpp ${dir}/*.h)
endforeach()
file(GLOB LV_GUI_SOURCES CONFIGURE_DEPENDS ${LV_GUI_GLOBS})
list(FILTER LV_GUI_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")

if(NOT LV_GUI_SOURCES)
  return()
endif()

# --- Designer forms ------------------------------------------------------------
# One uic step per form; its header ui_<form>.h is an output the build knows,
# in one folder the program and the tests include from. AUTOUIC declared the
# headers of forms/ to Ninja under another path than it wrote them to, so
# after an edit of a form one build regenerated the header but kept the old
# objects of the sources that include it (scripts/check-form-rebuild).
set(LV_FORM_HEADER_DIR ${CMAKE_CURRENT_BINARY_DIR}/lumivark_forms)
file(MAKE_DIRECTORY ${LV_FORM_HEADER_DIR})
set(LV_FORM_HEADERS)
foreach(form IN LISTS LV_GUI_SOURCES)
  if(form MATCHES "\\.ui$")
    get_filename_component(name ${form} NAME_WE)
    set(header ${LV_FORM_HEADER_DIR}/ui_${name}.h)
    add_custom_command(OUTPUT ${header}
      COMMAND Qt6::uic -o ${header} ${form}
      DEPENDS ${form} Qt6::uic
      COMMENT "Generating ui_${name}.h"
      VERBATIM)
    list(APPEND LV_FORM_HEADERS ${header})
  endif()
endforeach()

# A build tree from the AUTOUIC days still holds its copies of the headers
# in the targets' autogen folders, which come first on the include path and
# would be read instead of the headers above.
file(GLOB LV_STALE_FORM_HEADERS
  ${CMAKE_BINARY_DIR}/*_autogen/include/ui_*.h
  ${CMAKE_BINARY_DIR}/tests/*_autogen/include/ui_*.h)
if(LV_STALE_FORM_HEADERS)
  file(REMOVE ${LV_STALE_FORM_HEADERS})
endif()

add_library(lumivark_gui STATIC ${LV_GUI_SOURCES} ${LV_FORM_HEADERS})
lv_unity_build(lumivark_gui)
target_include_directories(lumivark_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${LV_FORM_HEADER_DIR})
target_link_libraries(lumivark_gui PUBLIC lumivark_core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

# --- Compiled-in resources -------------------------------------------------
# A resource compiled into a static library is an object file that nothing
# references, so the linker would drop it. The .qrc files therefore go into
# an object library whose objects are handed to every target that links
# lumivark_gui; nobody has to call Q_INIT_RESOURCE.

# The dark style sheet and its icons come from Debian's python3-qdarkstyle;
# its qrc already uses the prefixes the program loads
# (":/qdarkstyle/dark/darkstyle.qss", ":/qss_icons/dark/rc/").
find_file(LV_DARKSTYLE_QRC darkstyle.qrc
  PATHS /usr/lib/python3/dist-packages/qdarkstyle/dark
        /usr/local/lib/python3/dist-packages/qdarkstyle/dark
  NO_DEFAULT_PATH
  DOC "darkstyle.qrc of the python3-qdarkstyle package")
if(NOT LV_DARKSTYLE_QRC)
  message(FATAL_ERROR
    "darkstyle.qrc of python3-qdarkstyle not found (looked in /usr/lib/python3/dist-packages/qdarkstyle/dark). "
    "Install the Debian package python3-qdarkstyle (scripts/setup does) or set LV_DARKSTYLE_QRC to the file.")
endif()

file(GLOB LV_QRC CONFIGURE_DEPENDS resources/*.qrc)
add_library(lumivark_resources OBJECT ${LV_QRC} ${LV_DARKSTYLE_QRC})
set_target_properties(lumivark_resources PROPERTIES AUTORCC ON AUTOMOC OFF AUTOUIC OFF)
target_link_libraries(lumivark_resources PRIVATE Qt6::Core)
target_link_libraries(lumivark_gui INTERFACE "$<TARGET_OBJECTS:lumivark_resources>")
add_dependencies(lumivark_gui lumivark_resources)

# Texts under ":/text/": every file in resources/text/ is compiled in under
# its own name, so a new help text needs no list to be edited.
file(GLOB LV_TEXT_RESOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/text/*)
if(LV_TEXT_RESOURCES)
  qt_add_resources(lumivark_gui "lumivark_texts"
    PREFIX "/text"
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/resources/text
    FILES ${LV_TEXT_RESOURCES})
endif()

# --- Translation -------------------------------------------------------------
# German source texts; English in resources/PlexivanceNova_eng_US.ts, compiled
# to ":/PlexivanceNova_eng_US.qm". `cmake --build build --target update_translations`
# runs lupdate over the widget and core sources and the forms.
set(LV_TS_FILE ${CMAKE_CURRENT_SOURCE_DIR}/resources/PlexivanceNova_eng_US.ts)
set(LV_TRANSLATED_SOURCES ${LV_GUI_SOURCES} ${LV_CORE_SOURCES})
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
  list(APPEND LV_TRANSLATED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
endif()
qt_add_translations(lumivark_gui
  TS_FILES ${LV_TS_FILE}
  RESOURCE_PREFIX "/"
  SOURCES ${LV_TRANSLATED_SOURCES}
  LUPDATE_OPTIONS -locations none -no-obsolete)

# Folders lupdate scans when the GUI tests check that every text is
# translated (comma-separated: it travels as one compile definition).
list(JOIN LV_FOLDERS "," LV_TRANSLATED_DIRS)
set(LV_TRANSLATED_DIRS "model,forms,${LV_TRANSLATED_DIRS}")

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
  add_executable(lumivark app/main.cpp)
  target_link_libraries(lumivark PRIVATE lumivark_gui)
endif()

# Draws the pictures and icons under resources/image/ (run by hand when the
# artwork changes; its output is committed).
add_executable(lumivark_artwork resources/tools/drawartwork.cpp)
target_link_libraries(lumivark_artwork PRIVATE lumivark_gui lv_options)
