// Several sets that belong together: kept in one transaction and reach the disk with one flush
// when the outermost group commits, or not at all.
#pragma once

namespace engine {

class PrefsStore;

// Groups nest: an inner group folds into the one around it, and its Commit only marks its part
// done. A group that ends without Commit (an exception passing through, an early return) drops
// the whole outermost group, on disk and in the store's memory; the outer Commit then throws
// PrefsError, so that no caller takes half a group for kept.
class PrefsGroup {
public:
    PrefsGroup();  // on the current store
    explicit PrefsGroup(PrefsStore& store);
    ~PrefsGroup();
    PrefsGroup(const PrefsGroup&) = delete;
    PrefsGroup& operator=(const PrefsGroup&) = delete;

    // Throws PrefsError when the group could not be kept; nothing of it is stored then.
    void Commit();

private:
    PrefsStore* store_;
    bool open_ = true;
};

}  // namespace engine
