#pragma once
// The shared formatting and utility functions in one include.
#include "format/ConversionError.h"
#include "format/DocumentChecks.h"
#include "format/Lookups.h"
#include "format/Ret.h"
#include "format/TextCleaning.h"
