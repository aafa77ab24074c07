#pragma once
// The device simulator of the tests: include this to get the simulator and its devices.
#include "devicesimulator.h"
#include "flooder.h"
#include "simdevice.h"
