/*
 * Fills the OpenGL function table on the first glApi() call by looking up each listed name in the
 * system's library; a failed load or a missing name prints one line and exits with status 1.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/core/SharedLibrary.h"
#include "platform/render/GlCommon.h"

namespace stin {

const GlApi& glApi() {
    static const GlApi api = [] {
        GlApi out;
        std::string error;
        void* library = openSharedLibrary({"libOpenGL.so.0", "libGL.so.1"}, error);
        const char* missing = library ? nullptr : "";
#define STIN_GL_RESOLVE(name)                                                                                          \
    if (library) out.name##_ = reinterpret_cast<decltype(out.name##_)>(sharedLibrarySymbol(library, #name));         \
    if (!out.name##_ && !missing) missing = #name;
        STIN_GL_FUNCTIONS(STIN_GL_RESOLVE)
#undef STIN_GL_RESOLVE
        if (missing) {
            if (!library)
                std::fprintf(stderr, "stin: cannot load OpenGL: %s\n", error.c_str());
            else
                std::fprintf(stderr, "stin: the OpenGL library has no %s\n", missing);
            std::exit(1);
        }
        return out;
    }();
    return api;
}

}  // namespace stin
