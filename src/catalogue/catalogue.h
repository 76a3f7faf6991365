// The compiled-in message catalogue: every text that differs between language
// builds.  Exactly one language's catalogue is linked into each program; the
// counts that go with the response texts and country names live in core.
#pragma once
#include <cstdint>

// Console messages, in catalogue order.
enum console_message_id {
    msg_records,
    msg_addresses,
    msg_ignored,
    msg_bad,
    msg_in,
    msg_seconds,
    msg_error_cant_open_log_file,
    msg_using_logfile,
    msg_error_cant_change_directory_to,
    msg_creating_output_in,
    msg_current_directory,
    msg_hostname_for_reports_is,
    msg_ignoring_previous_history,
    msg_history_file_not_found,
    msg_reading_history_file,
    msg_saving_history_information,
    msg_error_unable_to_write_history_file,
    msg_error_ignoring_invalid_history_record,
    msg_error_unable_to_open_configuration_file,
    msg_warning_invalid_keyword,
    msg_error_skipping_record_bad_date,
    msg_skipping_netscape_header_record,
    msg_skipping_bad_record,
    msg_no_valid_records_found,
    msg_generating_report_for,
    msg_generating_summary_report,
    msg_reading_previous_run_data,
    msg_saving_current_run_data,
    msg_previous_run_data_not_found,
    msg_error_unable_to_restore_run_data,
    msg_error_unable_to_save_current_run_data,
    msg_error_unable_to_open_dns_cache_file,
    msg_using_dns_cache_file,
    msg_dns_lookup,
    msg_none_to_process,
    msg_no_memory_top_sites,
    msg_no_memory_top_referrers,
    msg_no_memory_top_urls,
    msg_no_memory_top_countries,
    msg_no_memory_top_agents,
    msg_no_memory_top_search,
    msg_no_memory_top_users,
    msg_error_adding_host_node_daily_skipping,
    msg_error_adding_host_node_monthly_skipping,
    msg_error_adding_url_node_skipping,
    msg_error_adding_user_agent_node_skipping,
    msg_error_adding_referrer_node_skipping,
    msg_error_adding_search_string_node,
    msg_error_adding_username_node_skipping,
    msg_error_skipping_oversized_log_record,
    msg_warning_truncating_oversized_hostname,
    msg_warning_truncating_oversized_date_field,
    msg_warning_truncating_oversized_request_field,
    msg_warning_truncating_oversized_referrer_field,
    msg_warning_truncating_oversized_username,
    msg_warning_string_exceeds_storage_size,
    msg_error_unable_to_open_file,
    msg_usage,
    msg_options_log_file,
    msg_error_not_a_regular_file,
    msg_error_unable_to_write_file,
    msg_error_previous_run_data_kept,
    msg_error_unable_to_read_log_file,
    console_message_count
};

// Report labels, in catalogue order.
enum report_label_id {
    lbl_summary_period,
    lbl_generated,
    lbl_usage_summary_for,
    lbl_last_12_months,
    lbl_summary_by_month,
    lbl_daily_avg,
    lbl_monthly_totals,
    lbl_daily_usage_for,
    lbl_hourly_usage_for,
    lbl_by,
    lbl_avg,
    lbl_max,
    lbl_total,
    lbl_totals,
    lbl_day,
    lbl_month,
    lbl_hour,
    lbl_hits,
    lbl_pages,
    lbl_visits,
    lbl_files,
    lbl_sites,
    lbl_kbytes,
    lbl_hostname,
    lbl_url,
    lbl_user_agent,
    lbl_referrer,
    lbl_country,
    lbl_search_string,
    lbl_username,
    lbl_daily_statistics,
    lbl_hourly_statistics,
    lbl_urls,
    lbl_sites_2,
    lbl_agents,
    lbl_countries,
    lbl_referrers,
    lbl_entry,
    lbl_exit,
    lbl_search,
    lbl_users,
    lbl_monthly_statistics_for,
    lbl_total_hits,
    lbl_total_files,
    lbl_total_kbytes,
    lbl_total_unique_sites,
    lbl_total_unique_referrers,
    lbl_total_unique_user_agents,
    lbl_total_unique_urls,
    lbl_total_unique_usernames,
    lbl_hits_per_day,
    lbl_hits_per_hour,
    lbl_files_per_day,
    lbl_pages_per_day,
    lbl_visits_per_day,
    lbl_kbytes_per_day,
    lbl_hits_by_response_code,
    lbl_daily_statistics_for,
    lbl_hourly_statistics_for,
    lbl_usage_by_country_for,
    lbl_top,
    lbl_of,
    lbl_total_sites,
    lbl_total_urls,
    lbl_total_referrers,
    lbl_total_user_agents,
    lbl_total_countries,
    lbl_total_entry_pages,
    lbl_total_exit_pages,
    lbl_total_search_strings,
    lbl_total_usernames,
    lbl_view_all_sites,
    lbl_view_all_urls,
    lbl_view_all_referrers,
    lbl_view_all_user_agents,
    lbl_view_all_search_strings,
    lbl_view_all_usernames,
    report_label_count
};

enum { help_line_count = 38, response_count = 41, country_count = 253 };

// Read-only texts of one language, in the fixed order of groups every
// language source follows.
struct message_catalogue {
    const char* language_name;
    const char* console_messages[console_message_count];
    const char* help_lines[help_line_count + 1];   // ends with a null entry
    const char* const* console_month_names;        // null unless the build has its own
    const char* report_labels[report_label_count];
    const char* short_month_names[12];
    const char* long_month_names[12];
    const char* response_texts[response_count];    // by response_index
    const char* report_title;
    const char* other_label;
    const char* country_names[country_count];      // entry 0 "Unresolved/Unknown", then 1..252
};

extern const message_catalogue catalogue;

inline const char* msg(console_message_id id) { return catalogue.console_messages[id]; }
inline const char* label(report_label_id id) { return catalogue.report_labels[id]; }

// What every language shares (codes.cpp).

// Key of a country entry for a top-level-domain label: five bits a letter,
// the last letter lowest.
uint32_t tld_code(const char* label_text);

// tld_code of the domain each country entry stands for; 0 for entry 0.
extern const uint32_t country_codes[country_count];

// The response entry of a status code (0 for any code without its own).
int response_index(int status);
