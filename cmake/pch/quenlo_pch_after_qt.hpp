// Last in a precompiled header with Qt's headers. Qt's "slots" keyword
// expands to nothing, and the creature's, the renderer's and the pocket's
// records have fields of that name, which every source then sees after Qt's
// headers; the code here that declares slots writes Q_SLOTS.
#undef slots
