# The Debian packages, made by `cpack -G DEB` in a build tree: `orvanta` (the window, the command
# line, the menu entry and the icons; its library dependencies found by dpkg-shlibdeps) and
# `python3-orvanta` (the Python module and its type stubs). Both install under /usr.
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VENDOR Orvanta)
# The packages' Maintainer field must hold an address: the project's when the build sets one.
if(ORVANTA_CONTACT_ADDRESS)
  set(ORVANTA_PACKAGE_MAINTAINER_DEFAULT "Orvanta <${ORVANTA_CONTACT_ADDRESS}>")
else()
  set(ORVANTA_PACKAGE_MAINTAINER_DEFAULT "Orvanta <packages@orvanta.example>")
endif()
set(ORVANTA_PACKAGE_MAINTAINER "${ORVANTA_PACKAGE_MAINTAINER_DEFAULT}" CACHE STRING "Maintainer of the Debian packages")
set(CPACK_PACKAGE_CONTACT "${ORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL orvanta)
if(ORVANTA_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_ORVANTA_PACKAGE_NAME orvanta)
set(CPACK_COMPONENT_ORVANTA_DESCRIPTION "Orvanta finds the coefficient C of an eccentrically loaded weld group or bolt
 group by the instantaneous center of rotation method, for the standard patterns
 and any group of lines and arcs or of bolts, designs the weld or the bolts to
 AISC 360 (360-05 to 360-22) and draws the solution. This package holds the
 desktop program (orvanta) and the command line (orvanta-cli).")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-orvanta)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The module is built for one Python version, and returns NumPy arrays.
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}), python3 (<< ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}.99), python3-numpy")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "The Python module orvanta: the engine of Orvanta for scripts and notebooks.
 It solves weld groups and bolt groups by the instantaneous center of rotation
 method, gives tables of C as columns for pandas, designs the weld or the bolts
 to AISC 360 and draws the solution.")

# Each package's copyright file and changelog, where Debian keeps them (/usr/share/doc/PACKAGE).
set(ORVANTA_DEBIAN_DIR ${CMAKE_BINARY_DIR}/debian)
string(TIMESTAMP ORVANTA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${ORVANTA_DEBIAN_DIR}/changelog
     "orvanta (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}: see CHANGELOG.md.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${ORVANTA_PACKAGE_DATE}\n")
file(ARCHIVE_CREATE OUTPUT ${ORVANTA_DEBIAN_DIR}/changelog.gz PATHS ${ORVANTA_DEBIAN_DIR}/changelog
     FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
foreach(package IN ITEMS orvanta python3-orvanta)
  if(package STREQUAL "orvanta")
    set(component orvanta)
  elseif(ORVANTA_PYTHON)
    set(component python)
  else()
    continue()
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in DESTINATION share/doc/${package}
          RENAME copyright COMPONENT ${component})
  install(FILES ${ORVANTA_DEBIAN_DIR}/changelog.gz DESTINATION share/doc/${package}
          COMPONENT ${component})
endforeach()

include(CPack)
