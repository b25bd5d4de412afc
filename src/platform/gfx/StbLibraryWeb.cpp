// The web build compiles the stb functions it uses itself; natively they come from Debian's
// libstb. Third-party code: built without our warnings.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
