// Stb_Implementation: the bodies of the stb headers the gles3 renderer uses (font baking, PNG
// writing). On the desktop they come from Debian's libstb; the browser build compiles them here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
