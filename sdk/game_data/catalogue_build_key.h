#pragma once
// CatalogueBuildKey: what the catalogue reader's builder (catalogue_reader.cpp)
// hands a catalogue object's constructor to make one with every member at its
// default, which it then fills in place. Only the builder can make a key, so
// only it can make such an object.

namespace orvex {

struct CatalogueBuilder;

class CatalogueBuildKey {
  CatalogueBuildKey() = default;
  friend struct CatalogueBuilder;
};

}  // namespace orvex
