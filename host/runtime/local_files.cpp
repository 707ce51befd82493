#include "runtime/local_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "common/failure.h"
#include "common/placing/waiting_list.h"
#include "common/text.h"
#include "runtime/system.h"

namespace qvbc::host {
namespace {

namespace fs = std::filesystem;

// In the clerk's words: the system's own are English.
std::string reasonOf(std::error_code error) {
    if (error == std::errc::no_such_file_or_directory) return "la carpeta no existe";
    if (error == std::errc::not_a_directory) return "la carpeta no existe";
    if (error == std::errc::permission_denied) return "no hay permiso para escribir";
    if (error == std::errc::operation_not_permitted) return "no hay permiso para escribir";
    if (error == std::errc::read_only_file_system) return "el disco es de solo lectura";
    if (error == std::errc::no_space_on_device) return "el disco está lleno";
    if (error == std::errc::is_a_directory) return "en su lugar hay una carpeta";
    if (error == std::errc::directory_not_empty) return "en su lugar hay una carpeta";
    if (error == std::errc::filename_too_long) return "el nombre es demasiado largo";
    if (error == std::errc::device_or_resource_busy) return "el archivo está en uso";
    if (error == std::errc::text_file_busy) return "el archivo está en uso";
    if (error == std::errc::io_error) return "el disco no respondió bien";
    if (error == std::errc::too_many_symbolic_link_levels) return "su nombre da vueltas entre enlaces";
    if (error == std::errc::cross_device_link) return "su copia nueva quedó en otro disco";
    return cat("el sistema respondió con el error ", error.value());
}

Failure cannotWrite(const fs::path& path, std::string_view reason) {
    return Failure(cat("No se puede escribir el archivo ", path.string(), ": ", reason, "."));
}

std::uint64_t rotated(std::uint64_t word, int bits) {
    return (word << bits) | (word >> (64 - bits));
}

// A digest of the bytes, to tell one run's copy of a file from another's: not to keep anything secret. Four lanes
// at a time, so that a payroll's file takes a few milliseconds.
std::uint64_t digestOf(std::string_view bytes) {
    constexpr std::uint64_t first = 0x9E3779B185EBCA87ULL;
    constexpr std::uint64_t second = 0xC2B2AE3D27D4EB4FULL;
    const auto word = [&](std::size_t at) {
        std::uint64_t value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    const auto round = [](std::uint64_t lane, std::uint64_t value) {
        return rotated(lane + value * second, 31) * first;
    };
    std::array<std::uint64_t, 4> lanes{first + second, second, 0, first};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
            lanes[lane] = round(lanes[lane], word(at + 8 * lane));
        }
    }
    std::uint64_t digest = bytes.size() * first;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        digest = (digest ^ round(0, rotated(lanes[lane], 7 * static_cast<int>(lane) + 1))) * first + second;
    }
    for (; at + 8 <= bytes.size(); at += 8) digest = rotated(digest ^ round(0, word(at)), 27) * first + second;
    for (; at < bytes.size(); ++at) {
        digest = rotated(digest ^ (static_cast<unsigned char>(bytes[at]) * first), 11) * second;
    }
    digest ^= digest >> 33;
    digest *= second;
    digest ^= digest >> 29;
    return digest;
}

std::string contentIdentity(std::uintmax_t size, std::uint64_t digest) {
    std::array<char, 16> hex{};
    const auto end = std::to_chars(hex.begin(), hex.end(), digest, 16).ptr;
    return cat(size, ":", std::string(16 - (end - hex.begin()), '0'), std::string_view(hex.begin(), end));
}

// The bytes of the file, where it is the copy of that identity.
std::optional<std::string> bytesOfCopy(const HeldFile& file, std::string_view identity) {
    const std::optional<FileFacts> facts = file.facts();
    if (!facts || !facts->regular) return std::nullopt;
    if (!identity.starts_with(cat(facts->size, ":"))) return std::nullopt;
    std::optional<std::string> bytes = file.bytes();
    if (!bytes || contentIdentity(bytes->size(), digestOf(*bytes)) != identity) return std::nullopt;
    return bytes;
}

// Whether the file is the copy of that identity.
bool isCopy(const HeldFile& file, std::string_view identity) {
    return bytesOfCopy(file, identity).has_value();
}

// Whether the file begins with the copy of that identity, as it does once other lines were added after it.
bool beginsWithCopy(const HeldFile& file, std::string_view identity) {
    std::size_t size = 0;
    if (std::from_chars(identity.data(), identity.data() + identity.size(), size).ec != std::errc()) return false;
    const std::optional<FileFacts> facts = file.facts();
    if (!facts || !facts->regular || facts->size < size) return false;
    const std::optional<std::string> bytes = file.bytes();
    return bytes && bytes->size() >= size &&
           contentIdentity(size, digestOf(std::string_view(*bytes).substr(0, size))) == identity;
}

// Which file lies in a place, for a run that builds on it: by its number on its disk, its size and when it last
// changed, which a rewrite where it lies changes as a rename over it does; or that none lies there. Short, as a run
// that writes a file for each employee keeps one for each.
std::string basisOf(const std::optional<FileFacts>& file) {
    if (!file) return "ninguno";
    const std::uint64_t digest = digestOf(cat(file->identity.device, ":", file->identity.number, ":", file->size,
                                              ":", file->modified, ":", file->changed));
    std::array<char, 16> digits{};
    return {digits.data(), std::to_chars(digits.begin(), digits.end(), digest, 36).ptr};
}

// What a run recorded of its copy (StagedFile::recorded()), as the list keeps it: the file that it was built on, or
// found in its place; how it was built; and which file on disk it is.
struct Recorded {
    enum class Kind {
        Appends,   // the file as the run read it, and the run's own lines after it
        Rewrites,  // the same, with what the run read changed too, as a header that totals every line
        Replaces,  // the run's own lines alone, over whatever lies in its place
    };
    std::string basis;
    Kind kind = Kind::Replaces;
    std::size_t ownFrom = 0;      // where the run's own lines begin, for a copy that appends them
    FolderWrites::Made placedAs;  // which file the copy is, and when it was made: 0 where the system did not tell

    [[nodiscard]] std::string text() const {
        const std::string how = kind == Kind::Replaces   ? std::string("n")
                                : kind == Kind::Rewrites ? std::string("r")
                                                         : cat(ownFrom);
        return cat(basis, " ", how, " ", placedAs.identity.device, ".", placedAs.identity.number, ".",
                   placedAs.born);
    }

    // Nothing for a text of another form, as the list of an older program has none.
    static std::optional<Recorded> in(std::string_view text) {
        const std::vector<std::string> words = split(text, ' ');
        if (words.size() != 3 || words[0].empty()) return std::nullopt;
        Recorded recorded;
        recorded.basis = words[0];
        const auto number = [](std::string_view word, auto& value) {
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
            return error == std::errc() && end == word.data() + word.size();
        };
        if (words[1] == "r") {
            recorded.kind = Kind::Rewrites;
        } else if (words[1] != "n") {
            recorded.kind = Kind::Appends;
            if (!number(words[1], recorded.ownFrom)) return std::nullopt;
        }
        const std::vector<std::string> placed = split(words[2], '.');
        if (placed.size() != 3 || !number(std::string_view(placed[0]), recorded.placedAs.identity.device) ||
            !number(std::string_view(placed[1]), recorded.placedAs.identity.number) ||
            !number(std::string_view(placed[2]), recorded.placedAs.born)) {
            return std::nullopt;
        }
        return recorded;
    }

    // Whether the file is the copy, renamed into its place: by its number on its disk, which a rename and a write
    // keep, and by when it was made, so that a file made later under the number of a copy that is gone is not
    // taken for it.
    [[nodiscard]] bool isPlacedAs(const HeldFile& file, const FileFacts& facts) const {
        return facts.identity == placedAs.identity && (placedAs.born == 0 || file.born() == placedAs.born);
    }
};

// Renames the copy into its place; a Failure that says where the finished file lies (`kept`, the copy itself
// unless said) when it cannot.
void putInPlace(const std::string& copy, const std::string& target, const std::string& kept = {}) {
    std::error_code error;
    fs::rename(copy, target, error);
    if (error) {
        throw Failure(cat("No se pudo poner en su lugar el archivo ", target, ": ", reasonOf(error),
                          ".|El archivo terminado quedó en ", kept.empty() ? copy : kept));
    }
}

// Whether the file now in its place is that copy, which was checked before its rename; a Failure that says so when
// another program put another file under the copy's name meanwhile.
void expectPlaced(const std::string& copy, const std::string& target, const FileIdentity& checked) {
    const std::optional<FileFacts> placed = factsOf(target, Links::Told);
    if (!placed || placed->identity != checked) {
        throw Failure(cat("No se pudo poner en su lugar el archivo ", target, ": otro programa cambió su copia ",
                          copy, " mientras se ponía en su lugar"));
    }
}

// Why a copy whose run changed what it read is left beside its place, once the file changed since.
std::string changedSinceItWasRead(const std::string& target, const std::string& copy) {
    return cat("No se pudo poner en su lugar el archivo ", target,
               ": otro programa lo cambió después de que este pago lo leyó, y su copia terminada cambió también"
               " lo que el archivo tenía, así que no puede ponerse sobre lo que tiene ahora.|El archivo terminado"
               " quedó en ",
               copy);
}

// Adds the run's own lines after what the file holds now, or makes the file of them alone where it is gone, by a
// new copy renamed over it, so that whoever reads the file finds it whole, before or after.
void putOwnLinesInPlace(const std::string& target, std::string_view own, const std::string& copy) {
    const auto refused = [&](std::string_view reason) {
        return Failure(cat("No se pudo poner en su lugar el archivo ", target, ": ", reason,
                           ".|El archivo terminado quedó en ", copy));
    };
    const HeldFile there(target);
    const std::optional<FileFacts> before = there.facts();
    std::string bytes;
    if (before) {
        if (!before->regular) throw refused("en su lugar hay una carpeta");
        std::optional<std::string> held = there.bytes();
        if (!held) throw refused("no se puede leer lo que tiene ahora");
        bytes = std::move(*held);
    } else if (!there.absent()) {
        throw refused("no se puede leer lo que tiene ahora");
    }
    bytes.append(own);
    const std::string fresh = copyOf(target, newRunNumber());
    const auto removeFresh = [&] {
        std::error_code ignored;
        fs::remove(fresh, ignored);
    };
    FolderWrites writes(fs::path(target).parent_path());
    if (const std::error_code error =
            writes.create(fresh, bytes, before ? std::optional(before->permissions) : std::nullopt)) {
        removeFresh();
        throw refused(reasonOf(error));
    }
    // Another program may have written it meanwhile: its lines would be lost.
    if (basisOf(factsOf(target)) != basisOf(before)) {
        removeFresh();
        throw refused("otro programa lo estaba cambiando");
    }
    try {
        putInPlace(fresh, target, copy);
    } catch (const Failure&) {
        removeFresh();
        throw;
    }
}

// The copy that a committed run staged, where it lies now: beside its place, in it, or nowhere to be seen. The copy
// is held open while its bytes are checked, and is put in place under a name that the open file is given, so that
// what is put in place is the very file that was checked; where the system gives an open file no name, it is
// renamed by its own, and the Failure says that another program changed it meanwhile where it did. It goes only
// over the file that it was built on, as its run recorded it. `name` is the copy's.
LeftOver placeCopy(const std::string& target, const std::string& name, std::string_view identity,
                   std::string_view recorded) {
    const std::optional<Recorded> record = Recorded::in(recorded);
    const HeldFile copy(name);
    if (const std::optional<std::string> bytes = copy.facts() ? bytesOfCopy(copy, identity) : std::nullopt) {
        const auto removeName = [&] {
            // Its first name goes with it, unless another file lies under it by now, which is none of this run's.
            const std::optional<FileFacts> left = factsOf(name, Links::Told);
            if (left && left->identity == copy.facts()->identity) {
                std::error_code ignored;
                fs::remove(name, ignored);
            }
        };
        if (record && record->kind != Recorded::Kind::Replaces && basisOf(factsOf(target)) != record->basis) {
            // Put over what the file holds now, it would bring back what was sent and taken from it, or take away
            // what another program added.
            if (record->kind == Recorded::Kind::Rewrites) throw Failure(changedSinceItWasRead(target, name));
            putOwnLinesInPlace(target, std::string_view(*bytes).substr(std::min(record->ownFrom, bytes->size())),
                               name);
            removeName();
            return LeftOver::OwnLinesPlaced;
        }
        // The very file opened, under a name of this program's own first, so that whatever comes to lie under the
        // copy's name while it is renamed, it is that file that goes into its place.
        const std::string own = copyOf(target, newRunNumber());
        if (!copy.alsoName(own)) {
            try {
                putInPlace(own, target, name);
            } catch (const Failure&) {
                std::error_code ignored;
                fs::remove(own, ignored);
                throw;
            }
            removeName();
            return LeftOver::Placed;
        }
        putInPlace(name, target);
        expectPlaced(name, target, copy.facts()->identity);
        return LeftOver::Placed;
    }
    const HeldFile there(target);
    if (isCopy(there, identity)) return LeftOver::AlreadyInPlace;
    if (record) {
        const std::optional<FileFacts> facts = there.facts();
        // The copy renamed into its place keeps its number on the disk, whatever is added to it later; one added
        // to by a run that renames its own over it begins with it still.
        if (facts && (record->isPlacedAs(there, *facts) || beginsWithCopy(there, identity))) {
            return LeftOver::AlreadyInPlace;
        }
        // Still the very file that the run found there: the copy never reached it.
        if (facts && basisOf(facts) == record->basis) return LeftOver::Lost;
    }
    return factsOf(fs::path(target).parent_path()) ? LeftOver::NotFound : LeftOver::NoFolder;
}

class LocalStagedFile final : public StagedFile {
public:
    // Names are kept as text: a run that writes a file for each employee keeps thousands of them. `found` is the
    // file that lay in its place as it was staged, for one written anew.
    LocalStagedFile(std::string target, std::string_view run, std::string_view bytes,
                    const std::optional<BuiltOn>& builtOn, const std::optional<FileFacts>& found)
        : target_(std::move(target)), copy_(copyOf(target_, run)), size_(bytes.size()), digest_(digestOf(bytes)) {
        if (builtOn) {
            record_.basis = builtOn->basis;
            record_.kind = builtOn->ownFrom ? Recorded::Kind::Appends : Recorded::Kind::Rewrites;
            record_.ownFrom = builtOn->ownFrom.value_or(0);
        } else {
            record_.basis = basisOf(found);
        }
    }
    ~LocalStagedFile() override {
        std::error_code ignored;
        if (!kept_) fs::remove(copy_, ignored);
    }

    void checkIntact() const override {
        const std::optional<FileFacts> staged = factsOf(copy_, Links::Told);
        if (!staged || !staged->regular || staged->size != size_) {
            throw cannotWrite(target_, cat("su copia nueva ", copy_, " desapareció antes de terminar"));
        }
        identity_ = staged->identity;
        // Put in place over another file than the one it was built on, it would take that file's lines away.
        if (isBuiltOnItsFile() && basisOf(factsOf(target_)) != record_.basis) {
            throw Failure(cat("No se puede escribir el archivo ", target_,
                              ": otro programa lo cambió después de que esta transferencia lo leyó para agregarle"
                              " sus líneas.|No se registró ningún pago, y el archivo quedó como el otro programa lo"
                              " dejó. Haga de nuevo la transferencia."));
        }
    }

    LeftOver publish() override {
        kept_ = true;
        // Changed in the moment since the check before the commit: put in place as a start would put it.
        if (isBuiltOnItsFile() && basisOf(factsOf(target_)) != record_.basis) {
            const LeftOver outcome = placeCopy(target_, copy_, identity(), recorded());
            if (outcome == LeftOver::Placed || outcome == LeftOver::OwnLinesPlaced ||
                outcome == LeftOver::AlreadyInPlace) {
                return outcome;
            }
            // Gone, with its folder perhaps: the rename says why.
        }
        try {
            putInPlace(copy_, target_);
        } catch (const Failure&) {
            // Another program on the company may have put it in place already.
            const std::optional<FileFacts> there = factsOf(target_, Links::Told);
            if (identity_ && there && there->identity == *identity_) return LeftOver::AlreadyInPlace;
            throw;
        }
        // No look after the rename, which would cost a run that writes a file for each employee one more for each:
        // the name is this run's own, made only where no file lay, and checkIntact() found a file of its size
        // there.
        return LeftOver::Placed;
    }

    void keep() override { kept_ = true; }
    [[nodiscard]] const std::string& copy() const { return copy_; }
    // Which file on disk the copy is, once it is written.
    void madeAs(const FolderWrites::Made& made) { record_.placedAs = made; }

    // As the run names the folders of its files, without a parse of the name for each of a payroll's thousands.
    [[nodiscard]] std::string folder() const override { return folderOf(target_); }
    [[nodiscard]] std::string target() const override { return target_; }
    [[nodiscard]] std::string identity() const override { return contentIdentity(size_, digest_); }
    [[nodiscard]] std::string recorded() const override { return record_.text(); }

private:
    // Whether the run built it on what the file in its place held, to add its lines to it.
    [[nodiscard]] bool isBuiltOnItsFile() const { return record_.kind != Recorded::Kind::Replaces; }

    std::string target_;
    std::string copy_;  // its name beside its place, which is its run's alone
    Recorded record_;   // the file that it was built on, as the run read it, or that it found in its place
    std::uintmax_t size_;
    std::uint64_t digest_;
    mutable std::optional<FileIdentity> identity_;  // which file it is on disk, once it was found intact
    bool kept_ = false;
};

class LocalHeldMark final : public Files::HeldMark {
public:
    explicit LocalHeldMark(const fs::path& at) : file(at, LockedFile::Opening::New) {}

    void rewrite(std::string_view text) override {
        if (const std::error_code error = file.write(text, true)) throw Failure(reasonOf(error));
    }

    LockedFile file;
};

// Made as it is taken, and taken away by its holder as it lets go, so that a folder keeps it only while a run
// writes there.
class LocalFolderHold final : public Files::FolderHold {
public:
    explicit LocalFolderHold(fs::path at) : path(std::move(at)), file(path, LockedFile::Opening::Made) {}
    ~LocalFolderHold() override {
        // Its only name is that one while it has any.
        if (!held || file.removed()) return;
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    LocalFolderHold(const LocalFolderHold&) = delete;
    LocalFolderHold& operator=(const LocalFolderHold&) = delete;

    const fs::path path;
    LockedFile file;
    bool held = false;
};

class LocalLogFile final : public LogFile {
public:
    explicit LocalLogFile(fs::path path) : path_(std::move(path)) {}

    void reset() override {
        stream_.close();
        std::error_code ignored;
        if (fs::is_regular_file(path_, ignored)) fs::remove(path_, ignored);
        append({});
    }

    void append(std::string_view bytes) override {
        if (!stream_.is_open()) stream_.open(path_, std::ios::binary | std::ios::app);
        stream_ << bytes << std::flush;
    }

    [[nodiscard]] std::size_t size() const override {
        std::error_code error;
        const std::size_t bytes = fs::file_size(path_, error);
        return error ? 0 : bytes;
    }

    [[nodiscard]] std::string name() const override { return path_.string(); }

private:
    fs::path path_;
    std::ofstream stream_;
};

// The full names of folders, each worked out once: a run that writes a file for each employee puts them all in one
// or two. A remembered name serves for as long as it and the name as typed still lead to the same folder, or to
// none.
class FolderNames {
public:
    struct Known {
        fs::path path;
        std::optional<FileIdentity> identity;  // nothing while there is no such folder
    };

    [[nodiscard]] Known of(const fs::path& folder) const {
        const std::optional<FileFacts> now = factsOf(folder);
        const std::optional<FileIdentity> identity = now ? std::optional(now->identity) : std::nullopt;
        if (std::optional<Known> known = remembered(folder.native(), identity)) {
            if (!identity) return *known;
            const std::optional<FileFacts> there = factsOf(known->path);
            if (there && there->identity == *identity) return *known;
        }
        std::error_code error;
        Known known{identity ? fs::canonical(folder, error) : fs::weakly_canonical(folder, error), identity};
        if (error) return {folder, std::nullopt};
        const std::scoped_lock lock(mutex_);
        if (known_.size() >= remembersAtMost) known_.clear();
        known_.insert_or_assign(folder.native(), known);
        return known;
    }

private:
    static constexpr std::size_t remembersAtMost = 64;

    [[nodiscard]] std::optional<Known> remembered(const std::string& folder,
                                                  std::optional<FileIdentity> identity) const {
        const std::scoped_lock lock(mutex_);
        const auto found = known_.find(folder);
        if (found == known_.end() || found->second.identity != identity) return std::nullopt;
        return found->second;
    }

    mutable std::mutex mutex_;  // the procedures' threads share the machine's files
    mutable std::map<std::string, Known> known_;
};

// Where a name leads: its full name, the folder that holds it and the file that lies there, if there are.
struct Place {
    fs::path path;
    std::optional<FileIdentity> folder;
    std::optional<FileFacts> file;
};

// The database file and the journals beside it, which no output may replace or grow.
class DatabaseFiles {
public:
    explicit DatabaseFiles(const std::string& database) {
        if (database.empty()) return;
        const fs::path file = fs::absolute(database).lexically_normal();
        folder_ = file.parent_path();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) paths_.emplace_back(file.string() + suffix);
    }

    // The reason that the file may not be written, if it is one of them, under whatever spelling or link. `folder`
    // is where the database lies now.
    [[nodiscard]] std::optional<std::string> refusalFor(const Place& target,
                                                        const FolderNames::Known& folder) const {
        if (paths_.empty()) return std::nullopt;
        const bool foldersKnown = folder.identity && target.folder;
        const bool beside = foldersKnown && *target.folder == *folder.identity;
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            if (!isOne(i, target, foldersKnown, beside)) continue;
            return i == 0 ? "es la base de datos de la compañía"
                          : "es un diario de la base de datos de la compañía";
        }
        return std::nullopt;
    }

    [[nodiscard]] const fs::path& folder() const { return folder_; }

private:
    // Only a file beside the database, or one of several names, can be another name of one of its files: the
    // others are told apart by their names alone, with no look at the database's.
    [[nodiscard]] bool isOne(std::size_t i, const Place& target, bool foldersKnown, bool beside) const {
        if (foldersKnown) {
            if (beside && target.path.filename() == paths_[i].filename()) return true;
        } else {
            std::error_code ignored;
            if (fs::weakly_canonical(paths_[i], ignored) == target.path) return true;
        }
        const std::optional<FileFacts>& facts = target.file;
        if (!facts || (facts->names == 1 && foldersKnown && !beside)) return false;
        const std::optional<FileFacts> its = factsOf(paths_[i]);
        return its && its->identity == facts->identity;
    }

    fs::path folder_;
    std::vector<fs::path> paths_;
};

class LocalFiles;

// The files of a run, written without a sync for each: each folder's disk takes them all at makeLasting().
class LocalStaging final : public Staging {
public:
    // Each copy is named by `run`, so that no other run's staging ever meets it.
    LocalStaging(LocalFiles& machine, std::string run);

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes,
                                      const std::optional<BuiltOn>& builtOn) override;
    void makeLasting() override;

private:
    struct Folder {
        Folder(const fs::path& path, fs::path firstFile) : writes(path), first(std::move(firstFile)) {}
        FolderWrites writes;
        fs::path first;  // which a trouble of the whole folder is told by
    };

    LocalFiles& machine_;
    std::string run_;
    // Looked up once for all the files: they are written within moments of each other.
    FolderNames::Known databaseFolder_;
    std::map<std::string, FolderNames::Known> lookedUp_;  // by the folder's name as typed
    std::set<fs::path> drivesMade_;
    std::map<std::string, Folder> folders_;  // by its full name
};

class LocalFiles final : public Files {
public:
    LocalFiles(const std::string& home, const std::string& database)
        : home_(fs::absolute(home).lexically_normal()), database_(database) {}

    [[nodiscard]] std::string resolve(std::string_view name) const override {
        return placeOf(name, [this](const fs::path& folder) { return folders_.of(folder); }).path.string();
    }

    [[nodiscard]] std::string inHome(std::string_view name) const override { return (home_ / name).string(); }

    [[nodiscard]] std::vector<std::string> namesInHome(std::string_view prefix) const override {
        std::vector<std::string> names;
        std::error_code error;
        for (fs::directory_iterator each(home_, error), end; !error && each != end; each.increment(error)) {
            std::string name = each->path().filename().string();
            std::error_code ignored;
            if (name.starts_with(prefix) && each->is_regular_file(ignored)) names.push_back(std::move(name));
        }
        // A home folder not made yet holds nothing.
        if (error && error != std::errc::no_such_file_or_directory) {
            throw Failure(cat("No se puede leer la carpeta ", home_.string(), "."));
        }
        std::ranges::sort(names);
        return names;
    }

    void removeFromHome(std::string_view name) override {
        std::error_code error;
        fs::remove(home_ / name, error);
        if (error) throw Failure(cat("No se puede borrar el archivo ", (home_ / name).string(), "."));
    }

    [[nodiscard]] bool exists(std::string_view name) const override {
        std::error_code ignored;
        return fs::is_regular_file(resolve(name), ignored);
    }

    [[nodiscard]] std::optional<std::string> read(std::string_view name) const override {
        const std::string path = resolve(name);
        std::error_code missing;
        if (!fs::is_regular_file(path, missing)) return std::nullopt;
        std::ifstream stream(path, std::ios::binary);
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        std::string bytes(error ? 0 : size, '\0');
        stream.read(bytes.data(), std::ssize(bytes));
        if (error || !stream) throw Failure(cat("No se puede leer el archivo ", path, "."));
        return bytes;
    }

    [[nodiscard]] ReadToAppend readToAppend(std::string_view name) const override {
        const std::string path = resolve(name);
        // The bytes and the facts of one open file, whatever becomes of its name meanwhile.
        const HeldFile file(path);
        if (file.absent()) return {std::nullopt, basisOf(std::nullopt)};
        const std::optional<FileFacts> facts = file.facts();
        if (!facts) {
            if (factsOf(path)) throw Failure(cat("No se puede leer el archivo ", path, "."));
            return {std::nullopt, basisOf(std::nullopt)};
        }
        if (!facts->regular) return {std::nullopt, basisOf(facts)};
        std::optional<std::string> bytes = file.bytes();
        if (!bytes) throw Failure(cat("No se puede leer el archivo ", path, "."));
        return {std::move(bytes), basisOf(facts)};
    }

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) override {
        LocalStaging alone(*this, newRunNumber());
        std::unique_ptr<StagedFile> staged = alone.stage(name, bytes, std::nullopt);
        alone.makeLasting();
        return staged;
    }

    std::unique_ptr<Staging> stageTogether(std::string_view run) override {
        return std::make_unique<LocalStaging>(*this, std::string(run));
    }

    [[nodiscard]] FolderNames::Known databaseFolder() const {
        return database_.folder().empty() ? FolderNames::Known{} : folders_.of(database_.folder());
    }

    // Where a file of that name may be written, with what lies there now; a Failure if it may not. `databaseFolder`
    // is where the company's database lies, and `folderOf` gives the full name of a folder.
    [[nodiscard]] Place placeToWrite(std::string_view name, const FolderNames::Known& databaseFolder,
                                     const std::function<FolderNames::Known(const fs::path&)>& folderOf) const {
        if (isBlank(name)) throw Failure("No se puede crear el archivo: falta su nombre.");
        Place target = placeOf(name, folderOf);
        if (const auto refusal = database_.refusalFor(target, databaseFolder)) {
            throw cannotWrite(target.path, *refusal);
        }
        if (target.file && !target.file->regular) throw cannotWrite(target.path, "no es un archivo");
        if (target.file && !isWritable(target.path)) throw cannotWrite(target.path, "es de solo lectura");
        return target;
    }

    void makeLasting(std::string_view folder) override {
        if (const std::error_code error = syncFolder(fs::path(folder))) throw Failure(reasonOf(error));
    }

    LeftOver placeLeftOver(const std::string& target, std::string_view run, std::string_view identity,
                           std::string_view recorded) override {
        return placeCopy(target, copyOf(target, run), identity, recorded);
    }

    [[nodiscard]] bool holdsCopy(const std::string& target, std::string_view identity) const override {
        return isCopy(HeldFile(target), identity);
    }

    [[nodiscard]] bool copyBeside(const std::string& target, std::string_view run) const override {
        return factsOf(copyOf(target, run), Links::Told).has_value();
    }

    void removeCopiesOf(std::string_view folder, std::string_view run) override {
        const std::string ends = cat(".", run, ".nuevo");
        std::error_code error;
        for (fs::directory_iterator each(fs::path(folder), error), end; !error && each != end;
             each.increment(error)) {
            if (!each->path().filename().string().ends_with(ends)) continue;
            std::error_code removing;
            fs::remove(each->path(), removing);
            if (removing) {
                throw Failure(
                    cat("No se puede borrar el archivo ", each->path().string(), ": ", reasonOf(removing), "."));
            }
        }
        // A folder that is not there holds nothing of the run.
        if (error && error != std::errc::no_such_file_or_directory) {
            throw Failure(cat("No se puede leer la carpeta ", folder, ": ", reasonOf(error), "."));
        }
    }

    void removeCopy(const std::string& target, std::string_view run) override {
        std::error_code error;
        fs::remove(copyOf(target, run), error);
        if (error) {
            throw Failure(cat("No se puede borrar el archivo ", copyOf(target, run), ": ", reasonOf(error), "."));
        }
    }

    std::unique_ptr<HeldMark> mark(std::string_view folder, std::string_view name, std::string_view text) override {
        const fs::path path = markIn(folder, name);
        // A program that meets it before it is held takes it for a gone run's and clears it away, at once: it is
        // made again.
        for (int attempt = 0;; ++attempt) {
            auto mark = std::make_unique<LocalHeldMark>(path);
            LockedFile& file = mark->file;
            if (file.error() == std::errc::file_exists && attempt < clearedAtMost) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (file.error() == std::errc::no_such_file_or_directory && attempt == 0 && makeDrive(folder)) continue;
            if (file.error()) throw Failure(reasonOf(file.error()));
            // A disk that keeps no holds tells nobody that the run is gone: its mark is taken for one that may
            // have been committed.
            file.lock(true);
            if (file.removed()) continue;
            if (const std::error_code error = file.write(text, false)) {
                std::error_code ignored;
                fs::remove(path, ignored);
                throw Failure(reasonOf(error));
            }
            return mark;
        }
    }

    LetGo clearIfLetGo(std::string_view folder, std::string_view name, const ClearMark& clear) override {
        const fs::path path = markIn(folder, name);
        LockedFile file(path, LockedFile::Opening::Existing);
        // Cleared meanwhile by another program, once it had held it.
        if (file.error()) {
            return file.error() == std::errc::no_such_file_or_directory ? LetGo::Cleared : LetGo::Untold;
        }
        switch (file.lock(false)) {
            case LockedFile::Hold::Busy: return LetGo::Held;
            case LockedFile::Hold::NotKept: return LetGo::Untold;
            case LockedFile::Hold::Held: break;
        }
        if (file.removed()) return LetGo::Cleared;
        if (!clear(file.text())) return LetGo::Kept;
        std::error_code ignored;
        fs::remove(path, ignored);
        return LetGo::Cleared;
    }

    std::unique_ptr<FolderHold> holdFolder(std::string_view folder, std::chrono::milliseconds patience) override {
        const fs::path path = fs::path(folder) / folderHoldName;
        auto hold = std::make_unique<LocalFolderHold>(path);
        const auto until = std::chrono::steady_clock::now() + patience;
        // A folder that is not there, or that the clerk may not write, holds nothing that another run could change.
        while (!hold->file.error()) {
            switch (hold->file.lock(false)) {
                case LockedFile::Hold::Busy:
                    if (std::chrono::steady_clock::now() >= until) return nullptr;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    break;
                case LockedFile::Hold::Held:
                    hold->held = !hold->file.removed();
                    if (hold->held) return hold;
                    // Its holder took it away as it let go: whoever holds it now holds the one made since.
                    hold = std::make_unique<LocalFolderHold>(path);
                    break;
                case LockedFile::Hold::NotKept: return hold;
            }
        }
        return hold;
    }

    void unmark(std::string_view folder, std::string_view name) noexcept override {
        std::error_code ignored;
        fs::remove(markIn(folder, name), ignored);
    }

    [[nodiscard]] std::vector<std::string> marksIn(std::string_view folder) const override {
        return namesBeginningWith(fs::path(folder), markBegins);
    }

    [[nodiscard]] std::optional<std::string> markText(std::string_view folder,
                                                      std::string_view name) const override {
        std::ifstream stream(markIn(folder, name), std::ios::binary);
        if (!stream.is_open()) return std::nullopt;
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    LogFile& log(std::string_view name) override {
        std::error_code ignored;
        fs::create_directories(home_, ignored);
        return logs_.try_emplace(std::string(name), home_ / name).first->second;
    }

private:
    // Beside the run's copies, and out of the way of a clerk who lists the folder.
    static constexpr std::string_view markBegins = ".corrida-";
    static constexpr std::string_view folderHoldName = ".transferencias";
    // How often a mark is made again that other programs cleared away before it was held: each does so at once.
    static constexpr int clearedAtMost = 100;
    static fs::path markIn(std::string_view folder, std::string_view name) {
        return fs::path(folder) / cat(markBegins, name);
    }

    // The full name of a file is its folder's, looked up once for many files, and its own; a name that is a link
    // is followed to the file that it leads to.
    template <typename FolderOf>
    [[nodiscard]] Place placeOf(std::string_view name, const FolderOf& folderOf) const {
        const fs::path full = fullNameOf(name);
        if (const fs::path own = full.filename(); !own.empty() && own != "." && own != "..") {
            const FolderNames::Known folder = folderOf(full.parent_path());
            fs::path path = folder.path / own;
            // Nothing lies in a folder that is not there.
            if (!folder.identity) return {std::move(path), std::nullopt, std::nullopt};
            std::optional<FileFacts> file = factsOf(path, Links::Told);
            if (!file || !file->link) return {std::move(path), folder.identity, file};
        }
        std::error_code error;
        fs::path real = fs::weakly_canonical(full, error);
        if (error) real = full;
        const std::optional<FileFacts> folder = factsOf(real.parent_path());
        std::optional<FileFacts> file = factsOf(real);
        return {std::move(real), folder ? std::optional(folder->identity) : std::nullopt, file};
    }

    // Makes the folder where it is a drive's, on a machine that has none: it is there on the suite's own system,
    // and a run marks it before its first file. Whether it did.
    bool makeDrive(std::string_view folder) const {
        const fs::path path(folder);
        const std::string own = path.filename().string();
        if (hasDriveLetters() || own.size() != 1 || std::islower(static_cast<unsigned char>(own[0])) == 0) {
            return false;
        }
        std::error_code error;
        if (fs::weakly_canonical(path.parent_path(), error) != fs::weakly_canonical(home_, error) || error) {
            return false;
        }
        return fs::create_directories(path, error) && !error;
    }

public:
    [[nodiscard]] FolderNames::Known folderNamed(const fs::path& folder) const { return folders_.of(folder); }

    // The folder of the name's drive, on a machine that has none.
    [[nodiscard]] std::optional<fs::path> driveFolder(std::string_view name) const {
        return driveFolderOf(name, home_);
    }

private:
    [[nodiscard]] fs::path fullNameOf(std::string_view name) const { return host::fullNameOf(name, home_); }

    fs::path home_;
    DatabaseFiles database_;
    FolderNames folders_;
    std::map<std::string, LocalLogFile> logs_;
};

LocalStaging::LocalStaging(LocalFiles& machine, std::string run)
    : machine_(machine), run_(std::move(run)), databaseFolder_(machine.databaseFolder()) {}

std::unique_ptr<StagedFile> LocalStaging::stage(std::string_view name, std::string_view bytes,
                                                const std::optional<BuiltOn>& builtOn) {
    // A drive's folder is made before its first file.
    if (const std::optional<fs::path> drive = machine_.driveFolder(name);
        drive && drivesMade_.insert(*drive).second) {
        std::error_code ignored;
        fs::create_directories(*drive, ignored);
    }
    const Place target = machine_.placeToWrite(name, databaseFolder_, [this](const fs::path& folder) {
        const auto [known, isNew] = lookedUp_.try_emplace(folder.native());
        if (isNew) known->second = machine_.folderNamed(folder);
        return known->second;
    });
    const fs::path folder = target.path.parent_path();
    Folder& writes = folders_.try_emplace(folder.native(), folder, target.path).first->second;
    // From here on, a file half written is taken away again; but never a file that was there before, which only
    // this run's own copy can be taken for.
    auto staged = std::make_unique<LocalStagedFile>(target.path.string(), run_, bytes, builtOn, target.file);
    const std::optional<fs::perms> permissions =
        target.file ? std::optional(target.file->permissions) : std::nullopt;
    // Made only where no file of that name lies, so that nothing but this run's own copy is ever written over.
    FolderWrites::Made made;
    if (const std::error_code error = writes.writes.create(staged->copy(), bytes, permissions, &made)) {
        if (error == std::errc::file_exists) staged->keep();
        throw cannotWrite(target.path, reasonOf(error));
    }
    staged->madeAs(made);
    return staged;
}

void LocalStaging::makeLasting() {
    for (auto& [path, folder] : folders_) {
        if (const std::error_code error = folder.writes.makeLasting()) {
            throw cannotWrite(folder.first, reasonOf(error));
        }
    }
}

}  // namespace

std::shared_ptr<Files> localFiles(const std::string& home, const std::string& database) {
    return std::make_shared<LocalFiles>(home, database);
}

std::optional<fs::path> driveFolderOf(std::string_view name, const fs::path& home) {
    if (hasDriveLetters() || name.size() < 2 || name[1] != ':') return std::nullopt;
    const auto letter = static_cast<unsigned char>(name[0]);
    if (std::isalpha(letter) == 0) return std::nullopt;
    return home / std::string(1, static_cast<char>(std::tolower(letter)));
}

fs::path fullNameOf(std::string_view name, const fs::path& home, const std::optional<fs::path>& folder) {
    const std::string slashed = replaceAll(clip(name), "\\", "/");
    const std::optional<fs::path> drive = driveFolderOf(slashed, home);
    // ".." stops at the root of a drive.
    if (drive) return *drive / fs::path("/" + slashed.substr(2)).lexically_normal().relative_path();
    return (folder ? *folder : fs::current_path()) / slashed;
}

}  // namespace qvbc::host
