# The sources of the charts' drawing (read by the build and by the Windows
# compile check).
set(K7_CHARTS_SOURCES
  BarChart.cpp
  ChartFrame.cpp
  ChartScale.cpp
  CurveChart.cpp)
