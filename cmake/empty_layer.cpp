// Placeholder so that a layer with no sources yet is still a valid library.
