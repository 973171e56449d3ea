# The sources of the controls (read by the build and by the Windows compile check).
set(K7_CONTROLS_SOURCES
  ControlFont.cpp
  ControlRegistry.cpp
  SpinButton.cpp
  ExtEdit.cpp
  ExtText.cpp)
