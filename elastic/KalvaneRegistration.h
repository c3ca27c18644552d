#pragma once
// Registers TKalvane with the form-description class registry; calling it again does nothing.

void RegisterKalvane();
