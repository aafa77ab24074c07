#include "devsim.h"
