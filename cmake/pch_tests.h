// The shared headers of every library (pch.h) and the test framework's, for the test programs.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmake/pch.h"
