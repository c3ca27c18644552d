#pragma once
// The text layer of form descriptions in one include: the tree, its reader and its writer.

#include "vcl/descriptions/FormObject.h"
#include "vcl/descriptions/FormParser.h"
#include "vcl/descriptions/FormWriter.h"
