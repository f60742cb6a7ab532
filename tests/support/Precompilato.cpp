// Compiled only to make the precompiled header the tests of its kind share.
