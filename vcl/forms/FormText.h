#pragma once
// The text layer of form descriptions in one include: the tree, its reader and its writer.

#include "vcl/forms/FormObject.h"
#include "vcl/forms/FormParser.h"
#include "vcl/forms/FormWriter.h"
