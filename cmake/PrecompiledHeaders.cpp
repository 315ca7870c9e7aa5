// The library that only compiles the precompiled headers needs one source of its own.
