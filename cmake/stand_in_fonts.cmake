# MOKOPON_STAND_IN_FONTS: the stand-in fonts' names, as the layer's table states them
# (vcl/font_stand_ins.h), read by the build's own reader of it. Every file the build makes of a
# font is named after it.
set(reader ${PROJECT_SOURCE_DIR}/vcl/stand_in_fonts.py)
execute_process(COMMAND /usr/bin/python3 ${reader} OUTPUT_VARIABLE MOKOPON_STAND_IN_FONTS
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${reader} ${PROJECT_SOURCE_DIR}/vcl/font_stand_ins.h)
