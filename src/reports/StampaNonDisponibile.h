#pragma once

// Tells the user that the report of `cosa` ("del calcolo IMU", ...) is not written yet.
void StampaNonDisponibile(const char* cosa);
