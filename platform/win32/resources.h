// Numbers of the program's resources, read by the resource script and the C++ code alike.
#pragma once

#define TERRANOX_ICON_ID 1
