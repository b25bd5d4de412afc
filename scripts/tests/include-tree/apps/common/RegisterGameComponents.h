#pragma once
#include "ui/Page.h"
#include "publisher/Ad.h"
