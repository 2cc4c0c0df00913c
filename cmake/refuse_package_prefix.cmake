# Run by cpack for a build configured for another prefix than /usr.
message(FATAL_ERROR "The Debian package puts xferview in /usr/bin: configure the build with -DCMAKE_INSTALL_PREFIX=/usr first.")
