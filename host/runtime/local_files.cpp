#include "runtime/local_files.h"

#include <cctype>
#include <fstream>
#include <map>

#include "common/failure.h"
#include "common/text.h"
#include "runtime/system.h"

namespace qvbc::host {
namespace {

namespace fs = std::filesystem;

std::string reasonOf(std::error_code error) {
    if (error == std::errc::no_such_file_or_directory) return "la carpeta no existe";
    if (error == std::errc::not_a_directory) return "la carpeta no existe";
    if (error == std::errc::permission_denied) return "no hay permiso para escribir";
    if (error == std::errc::no_space_on_device) return "el disco está lleno";
    return error.message();
}

Failure cannotWrite(const fs::path& path, std::string_view reason) {
    return Failure(cat("No se puede escribir el archivo ", path.string(), ": ", reason, "."));
}

class LocalStagedFile final : public StagedFile {
public:
    // Always the same name, so that the next run clears away what a killed one left.
    explicit LocalStagedFile(fs::path target) : target_(std::move(target)), staged_(target_.string() + ".nuevo") {}
    ~LocalStagedFile() override {
        std::error_code ignored;
        if (!finished_) fs::remove(staged_, ignored);
    }

    void write(std::string_view bytes) {
        std::error_code ignored;
        const fs::file_status old = fs::status(target_, ignored);
        if (fs::exists(old) && !fs::is_regular_file(old)) throw cannotWrite(target_, "no es un archivo");
        if (fs::exists(old) && !isWritable(target_)) throw cannotWrite(target_, "es de solo lectura");
        fs::remove(staged_, ignored);
        if (const std::error_code error = writeNewFile(staged_, bytes)) throw cannotWrite(target_, reasonOf(error));
        size_ = bytes.size();
        if (fs::exists(old)) fs::permissions(staged_, old.permissions(), ignored);
    }

    void checkIntact() const override {
        std::error_code error;
        const bool whole = fs::is_regular_file(staged_, error) && fs::file_size(staged_, error) == size_ && !error;
        if (whole) return;
        throw cannotWrite(target_, cat("su copia nueva ", staged_.string(), " desapareció antes de terminar"));
    }

    void publish() override {
        finished_ = true;
        std::error_code error;
        fs::rename(staged_, target_, error);
        if (error) {
            throw Failure(cat("No se pudo poner en su lugar el archivo ", target_.string(), ": ", reasonOf(error),
                              ".|El archivo terminado quedó en ", staged_.string()));
        }
    }

    [[nodiscard]] std::string folder() const override { return target_.parent_path().string(); }

private:
    fs::path target_;
    fs::path staged_;
    std::uintmax_t size_ = 0;
    bool finished_ = false;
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

// The database file and the journals beside it, which no output may replace or grow.
class DatabaseFiles {
public:
    explicit DatabaseFiles(const std::string& database) {
        if (database.empty()) return;
        const fs::path file = fs::absolute(database).lexically_normal();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) paths_.emplace_back(file.string() + suffix);
    }

    // The reason that the file may not be written, if it is one of them, under whatever spelling or link.
    [[nodiscard]] std::optional<std::string> refusalFor(const fs::path& target) const {
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            std::error_code ignored;
            const bool same = fs::weakly_canonical(paths_[i], ignored) == fs::weakly_canonical(target, ignored) ||
                              fs::equivalent(paths_[i], target, ignored);
            if (!same) continue;
            return i == 0 ? "es la base de datos de la compañía"
                          : "es un diario de la base de datos de la compañía";
        }
        return std::nullopt;
    }

private:
    std::vector<fs::path> paths_;
};

class LocalFiles final : public Files {
public:
    LocalFiles(const std::string& home, const std::string& database)
        : home_(fs::absolute(home).lexically_normal()), database_(database) {}

    [[nodiscard]] std::string resolve(std::string_view name) const override {
        const std::string slashed = replaceAll(clip(name), "\\", "/");
        const std::optional<fs::path> drive = driveFolder(slashed);
        // ".." stops at the root of a drive.
        const fs::path full = drive ? *drive / fs::path("/" + slashed.substr(2)).lexically_normal().relative_path()
                                    : fs::current_path() / slashed;
        std::error_code error;
        const fs::path real = fs::weakly_canonical(full, error);
        return (error ? full : real).string();
    }

    [[nodiscard]] std::string inHome(std::string_view name) const override { return (home_ / name).string(); }

    [[nodiscard]] bool exists(std::string_view name) const override {
        std::error_code ignored;
        return fs::is_regular_file(resolve(name), ignored);
    }

    [[nodiscard]] std::optional<std::string> read(std::string_view name) const override {
        if (!exists(name)) return std::nullopt;
        const std::string path = resolve(name);
        std::ifstream stream(path, std::ios::binary);
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        std::string bytes(error ? 0 : size, '\0');
        stream.read(bytes.data(), std::ssize(bytes));
        if (error || !stream) throw Failure(cat("No se puede leer el archivo ", path, "."));
        return bytes;
    }

    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) override {
        if (isBlank(name)) throw Failure("No se puede crear el archivo: falta su nombre.");
        std::error_code ignored;
        if (const std::optional<fs::path> drive = driveFolder(name)) fs::create_directories(*drive, ignored);
        const fs::path target = resolve(name);
        if (const auto refusal = database_.refusalFor(target)) throw cannotWrite(target, *refusal);
        auto staged = std::make_unique<LocalStagedFile>(target);
        staged->write(bytes);
        return staged;
    }

    void makeLasting(std::string_view folder) override { syncFolder(fs::path(folder)); }

    LogFile& log(std::string_view name) override {
        std::error_code ignored;
        fs::create_directories(home_, ignored);
        return logs_.try_emplace(std::string(name), home_ / name).first->second;
    }

private:
    [[nodiscard]] std::optional<fs::path> driveFolder(std::string_view name) const {
        if (hasDriveLetters() || name.size() < 2 || name[1] != ':') return std::nullopt;
        const auto letter = static_cast<unsigned char>(name[0]);
        if (std::isalpha(letter) == 0) return std::nullopt;
        return home_ / std::string(1, static_cast<char>(std::tolower(letter)));
    }

    fs::path home_;
    DatabaseFiles database_;
    std::map<std::string, LocalLogFile> logs_;
};

}  // namespace

std::shared_ptr<Files> localFiles(const std::string& home, const std::string& database) {
    return std::make_shared<LocalFiles>(home, database);
}

}  // namespace qvbc::host
