#pragma once
// The glTF 2.0 reader as this project builds it: no image decoding or
// writing and no external images. Every file that includes the reader goes
// through here so that all see the same declarations.

#ifndef TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE
#endif
#ifndef TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#endif
#ifndef TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#endif
#ifndef TINYGLTF_USE_CPP14
#define TINYGLTF_USE_CPP14
#endif

#include <tiny_gltf.h>
