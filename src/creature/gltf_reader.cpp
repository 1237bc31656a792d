// The one compiled copy of the glTF reader's code.
#define TINYGLTF_IMPLEMENTATION
#include "creature/gltf.hpp"
