# Sourced by the scripts that build what the Debian package ships: sets
# `hardening_flags`, the cmake arguments for Debian's every hardening feature,
# immediate binding among them, so that the tested build is the shipped one.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
hardening_flags=(
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
)
