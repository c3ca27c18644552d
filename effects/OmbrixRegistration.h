#pragma once
// Registers TOmbrix with the form-description class registry; calling it again does nothing.

void RegisterOmbrix();
