#include "apps/tarsk-services/TlsAuthority.h"

#include "engine/base/Error.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace tarsk::services {

struct TlsAuthority::Keys {
    EVP_PKEY* caKey = nullptr;
    X509* caCertificate = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* serverCertificate = nullptr;

    ~Keys() {
        X509_free(serverCertificate);
        EVP_PKEY_free(serverKey);
        X509_free(caCertificate);
        EVP_PKEY_free(caKey);
    }
};

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw engine::Error("the certificate authority failed to {}", what);
}

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "make a key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    Check(extension != nullptr, "make an extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool authority) {
    X509* certificate = X509_new();
    Check(certificate != nullptr, "make a certificate");
    X509_set_version(certificate, 2);
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "draw a serial number");
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    // An hour back, for clocks that differ a little; a day ahead, as long as any run.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Tarsk services"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    if (authority) {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
    }
    Check(X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign a certificate");
    return certificate;
}

} // namespace

TlsAuthority::TlsAuthority() : keys_(std::make_unique<Keys>()) {
    keys_->caKey = NewKey();
    keys_->caCertificate = NewCertificate(keys_->caKey, "Tarsk services authority", nullptr, nullptr, true);
    keys_->serverKey = NewKey();
    keys_->serverCertificate = NewCertificate(keys_->serverKey, "127.0.0.1", keys_->caCertificate, keys_->caKey, false);
}

TlsAuthority::~TlsAuthority() = default;

std::string TlsAuthority::CertificatePem() const {
    BIO* memory = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(memory, keys_->caCertificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(memory);
    return pem;
}

void TlsAuthority::WriteCertificate(const engine::Path& file) const {
    engine::ReplaceFile(file, CertificatePem());
}

std::unique_ptr<httplib::SSLServer> TlsAuthority::MakeServer() const {
    auto server = std::make_unique<httplib::SSLServer>(keys_->serverCertificate, keys_->serverKey);
    if (!server->is_valid()) throw engine::Error("the TLS server could not be set up");
    return server;
}

} // namespace tarsk::services
