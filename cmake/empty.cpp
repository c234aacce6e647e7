// Keeps a module buildable while its folder has no source file yet.
