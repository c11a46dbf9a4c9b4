# cmake -DINPUT=chart.umd.js -DOUTPUT=ChartJs.cpp -P Embed.cmake: the chart
# library as a string of the program, so the page it writes carries it inline.
file(READ ${INPUT} text)
string(FIND "${text}" ")chartjs\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the string literal's delimiter")
endif()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}.\nnamespace studio {\nextern const char* const kChartJs;\nconst char* const kChartJs = R\"chartjs(${text})chartjs\";\n}\n")
