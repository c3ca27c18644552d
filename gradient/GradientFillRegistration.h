#pragma once
// Registers TGradientFill with the form-description class registry; calling it again does
// nothing.

void RegisterGradientFill();
