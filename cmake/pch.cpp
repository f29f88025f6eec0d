// Compiles the libraries' precompiled headers.
