#pragma once
#include <sys/types.h>
#include <unistd.h>

// Runs the rest of a scope as a user without root's powers, so that permission bits stop it:
// CI runs as root, whom they stop nowhere. Run by any other user it changes nothing, as the bits
// stop that user already. Files the scope must reach need to be open to others (the temporary
// folders of QTemporaryDir are not). `ok` is false when root could not change its user.
class UnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    UnprivilegedUser() {
        if (geteuid() == 0)
            ok = switched = seteuid(kNobody) == 0;
    }
    ~UnprivilegedUser() {
        if (switched && seteuid(0) != 0)
            ok = false;
    }
    UnprivilegedUser(const UnprivilegedUser &) = delete;
    UnprivilegedUser &operator=(const UnprivilegedUser &) = delete;

    bool ok = true;

private:
    bool switched = false;
};
